-- The default template of every type 0 to 8 (types 1 to 3 for the article channel), each
-- with its file in the template folder; written by scripts/default_templates.py.
-- Template keys start at 100: the generator reads 0, 4, 5, 7 and 8 as "the default of
-- that type", so no stored template may have them as its own key.
INSERT INTO QW_Template (TemplateID, TemplateName, TemplateType, ChannelID, IsDefault, TemplateFileName, FsoFileName, TemplateContent)
VALUES (100, '网站首页默认模板', 0, 0, 1, '/Templates/Index.htm', '0',
  '<!DOCTYPE html>' || chr(13) || chr(10) ||
  '<html>' || chr(13) || chr(10) ||
  '<head>' || chr(13) || chr(10) ||
  '<meta http-equiv="Content-Type" content="text/html; charset=gb2312">' || chr(13) || chr(10) ||
  '<title>{$GetSiteTitle}</title>' || chr(13) || chr(10) ||
  '<link href="{$GetSiteUrl}Skin/Style.css" rel="stylesheet" type="text/css">' || chr(13) || chr(10) ||
  '</head>' || chr(13) || chr(10) ||
  '<body>' || chr(13) || chr(10) ||
  '<div class="Top"><div class="Wrap">' || chr(13) || chr(10) ||
  '<a class="Logo" href="{$GetSiteUrl}">{$GetSiteName}</a>' || chr(13) || chr(10) ||
  '<div class="Search">{$GetShortSearch}</div>' || chr(13) || chr(10) ||
  '</div></div>' || chr(13) || chr(10) ||
  '<div class="Nav"><div class="Wrap">' || chr(13) || chr(10) ||
  '<a href="{$GetSiteUrl}">首页</a>' || chr(13) || chr(10) ||
  '{$GetArticleNavigation(0,0,2,,,12,_self,)}' || chr(13) || chr(10) ||
  '{$GetSpecial}' || chr(13) || chr(10) ||
  '{$GetFriendLink}' || chr(13) || chr(10) ||
  '</div></div>' || chr(13) || chr(10) ||
  '<div class="Wrap">' || chr(13) || chr(10) ||
  '<div class="Location">{$GetLocation(false,当前位置：,0, &gt; ,_self,)}</div>' || chr(13) || chr(10) ||
  '<div class="Cols">' || chr(13) || chr(10) ||
  '<div class="Wide">' || chr(13) || chr(10) ||
  '<div class="Box">' || chr(13) || chr(10) ||
  '<h3>图片文章</h3>' || chr(13) || chr(10) ||
  '<div class="Body">{$GetPicArticleList(0,true,150,110,_self,true,0,1,0,24,4,ID Desc,4,)}</div>' || chr(13) || chr(10) ||
  '</div>' || chr(13) || chr(10) ||
  '<div class="Box">' || chr(13) || chr(10) ||
  '<h3>最新文章</h3>' || chr(13) || chr(10) ||
  '<div class="Body">{$GetArticleList(0,true,true,_self,0,14,24,50,ID Desc,1,true,0,·,0,,,11,right,,)}</div>' || chr(13) || chr(10) ||
  '</div>' || chr(13) || chr(10) ||
  '<div class="Box">' || chr(13) || chr(10) ||
  '<h3>最新图片</h3>' || chr(13) || chr(10) ||
  '<div class="Body">{$GetPictureList(0,true,130,95,_self,0,2,0,20,8,ID Desc,0,,4,,2,,,0,right)}</div>' || chr(13) || chr(10) ||
  '</div>' || chr(13) || chr(10) ||
  '<div class="Box">' || chr(13) || chr(10) ||
  '<h3>最新下载</h3>' || chr(13) || chr(10) ||
  '<div class="Body">{$GetDownLoadList(0,true,true,_self,0,10,24,50,ID Desc,1,1,0,·,0,,,11,right,,)}</div>' || chr(13) || chr(10) ||
  '</div>' || chr(13) || chr(10) ||
  '</div>' || chr(13) || chr(10) ||
  '<div class="Side">' || chr(13) || chr(10) ||
  '<div class="Box">' || chr(13) || chr(10) ||
  '<h3>网站公告</h3>' || chr(13) || chr(10) ||
  '<div class="Body">{$GetAnnounceList(0,500,400,,,,1,1,5,30,0,0,0,·,)}</div>' || chr(13) || chr(10) ||
  '</div>' || chr(13) || chr(10) ||
  '<div class="Box">' || chr(13) || chr(10) ||
  '<h3>站内搜索</h3>' || chr(13) || chr(10) ||
  '<div class="Body">{$GetSearch}</div>' || chr(13) || chr(10) ||
  '</div>' || chr(13) || chr(10) ||
  '<div class="Box">' || chr(13) || chr(10) ||
  '<h3>专题文章</h3>' || chr(13) || chr(10) ||
  '<div class="Body">{$GetSpecialArticleList(0,false,_self,8,22,30,ID Desc,1,false,0,·,0,,,0,right,,)}' || chr(13) || chr(10) ||
  '<div class="More">{$GetSpecial}</div></div>' || chr(13) || chr(10) ||
  '</div>' || chr(13) || chr(10) ||
  '<div class="Box">' || chr(13) || chr(10) ||
  '<h3>热门文章</h3>' || chr(13) || chr(10) ||
  '<div class="Body">{$GetArticleList(0,true,false,_self,0,10,22,30,Hits Desc,1,false,0,·,0,,,0,right,,)}</div>' || chr(13) || chr(10) ||
  '</div>' || chr(13) || chr(10) ||
  '</div>' || chr(13) || chr(10) ||
  '</div>' || chr(13) || chr(10) ||
  '<div class="Box">' || chr(13) || chr(10) ||
  '<h3>友情链接</h3>' || chr(13) || chr(10) ||
  '<div class="Body">{$GetLinkList(0,2,2,88,31,12,16,6)}</div>' || chr(13) || chr(10) ||
  '</div>' || chr(13) || chr(10) ||
  '</div>' || chr(13) || chr(10) ||
  '<div class="Foot"><div class="Wrap">{$GetCopyRight}<br>站长：{$GetWebmaster} | {$GetManageLogin}</div></div>' || chr(13) || chr(10) ||
  '</body>' || chr(13) || chr(10) ||
  '</html>');
INSERT INTO QW_Template (TemplateID, TemplateName, TemplateType, ChannelID, IsDefault, TemplateFileName, FsoFileName, TemplateContent)
VALUES (101, '文章频道首页默认模板', 1, 1, 1, '/Templates/ArticleChannel.htm', '0',
  '<!DOCTYPE html>' || chr(13) || chr(10) ||
  '<html>' || chr(13) || chr(10) ||
  '<head>' || chr(13) || chr(10) ||
  '<meta http-equiv="Content-Type" content="text/html; charset=gb2312">' || chr(13) || chr(10) ||
  '<title>{$GetSiteTitle}</title>' || chr(13) || chr(10) ||
  '<link href="{$GetSiteUrl}Skin/Style.css" rel="stylesheet" type="text/css">' || chr(13) || chr(10) ||
  '</head>' || chr(13) || chr(10) ||
  '<body>' || chr(13) || chr(10) ||
  '<div class="Top"><div class="Wrap">' || chr(13) || chr(10) ||
  '<a class="Logo" href="{$GetSiteUrl}">{$GetSiteName}</a>' || chr(13) || chr(10) ||
  '<div class="Search">{$GetShortSearch}</div>' || chr(13) || chr(10) ||
  '</div></div>' || chr(13) || chr(10) ||
  '<div class="Nav"><div class="Wrap">' || chr(13) || chr(10) ||
  '<a href="{$GetSiteUrl}">首页</a>' || chr(13) || chr(10) ||
  '{$GetArticleNavigation(0,0,2,,,12,_self,)}' || chr(13) || chr(10) ||
  '{$GetSpecial}' || chr(13) || chr(10) ||
  '{$GetFriendLink}' || chr(13) || chr(10) ||
  '</div></div>' || chr(13) || chr(10) ||
  '<div class="Wrap">' || chr(13) || chr(10) ||
  '<div class="Location">{$GetLocation(false,当前位置：,0, &gt; ,_self,)}</div>' || chr(13) || chr(10) ||
  '<div class="Cols">' || chr(13) || chr(10) ||
  '<div class="Wide">' || chr(13) || chr(10) ||
  '{$GetCirArticleList(2,,0,#e8eef5,false,_self,8,22,36,ID Desc,0,·,0,更多...,,0,right,,false)}' || chr(13) || chr(10) ||
  '<div class="Box">' || chr(13) || chr(10) ||
  '<h3>最新文章</h3>' || chr(13) || chr(10) ||
  '<div class="Body">{$GetLastArticleList(20,24,true,_self,50,ID Desc,true,false,0,·,,11,right,,)}</div>' || chr(13) || chr(10) ||
  '</div>' || chr(13) || chr(10) ||
  '</div>' || chr(13) || chr(10) ||
  '<div class="Side">' || chr(13) || chr(10) ||
  '<div class="Box">' || chr(13) || chr(10) ||
  '<h3>下级栏目</h3>' || chr(13) || chr(10) ||
  '<div class="Body">{$GetArticleNavigation(1,1,0,·,,1,_self,)}</div>' || chr(13) || chr(10) ||
  '</div>' || chr(13) || chr(10) ||
  '<div class="Box">' || chr(13) || chr(10) ||
  '<h3>热门文章</h3>' || chr(13) || chr(10) ||
  '<div class="Body">{$GetArticleList(0,true,false,_self,0,10,22,30,Hits Desc,1,false,0,·,0,,,0,right,,)}</div>' || chr(13) || chr(10) ||
  '</div>' || chr(13) || chr(10) ||
  '</div>' || chr(13) || chr(10) ||
  '</div>' || chr(13) || chr(10) ||
  '</div>' || chr(13) || chr(10) ||
  '<div class="Foot"><div class="Wrap">{$GetCopyRight}<br>站长：{$GetWebmaster} | {$GetManageLogin}</div></div>' || chr(13) || chr(10) ||
  '</body>' || chr(13) || chr(10) ||
  '</html>');
INSERT INTO QW_Template (TemplateID, TemplateName, TemplateType, ChannelID, IsDefault, TemplateFileName, FsoFileName, TemplateContent)
VALUES (102, '文章栏目默认模板', 2, 1, 1, '/Templates/ArticleFolder.htm', '0',
  '<!DOCTYPE html>' || chr(13) || chr(10) ||
  '<html>' || chr(13) || chr(10) ||
  '<head>' || chr(13) || chr(10) ||
  '<meta http-equiv="Content-Type" content="text/html; charset=gb2312">' || chr(13) || chr(10) ||
  '<title>{$GetSiteTitle}</title>' || chr(13) || chr(10) ||
  '<link href="{$GetSiteUrl}Skin/Style.css" rel="stylesheet" type="text/css">' || chr(13) || chr(10) ||
  '</head>' || chr(13) || chr(10) ||
  '<body>' || chr(13) || chr(10) ||
  '<div class="Top"><div class="Wrap">' || chr(13) || chr(10) ||
  '<a class="Logo" href="{$GetSiteUrl}">{$GetSiteName}</a>' || chr(13) || chr(10) ||
  '<div class="Search">{$GetShortSearch}</div>' || chr(13) || chr(10) ||
  '</div></div>' || chr(13) || chr(10) ||
  '<div class="Nav"><div class="Wrap">' || chr(13) || chr(10) ||
  '<a href="{$GetSiteUrl}">首页</a>' || chr(13) || chr(10) ||
  '{$GetArticleNavigation(0,0,2,,,12,_self,)}' || chr(13) || chr(10) ||
  '{$GetSpecial}' || chr(13) || chr(10) ||
  '{$GetFriendLink}' || chr(13) || chr(10) ||
  '</div></div>' || chr(13) || chr(10) ||
  '<div class="Wrap">' || chr(13) || chr(10) ||
  '<div class="Location">{$GetLocation(false,当前位置：,0, &gt; ,_self,)}</div>' || chr(13) || chr(10) ||
  '<div class="Cols">' || chr(13) || chr(10) ||
  '<div class="Wide">' || chr(13) || chr(10) ||
  '<div class="Box">' || chr(13) || chr(10) ||
  '<h3>文章列表</h3>' || chr(13) || chr(10) ||
  '<div class="Body">{$GetLastArticleList(20,24,false,_self,50,ID Desc,true,false,0,·,,11,right,,)}</div>' || chr(13) || chr(10) ||
  '</div>' || chr(13) || chr(10) ||
  '</div>' || chr(13) || chr(10) ||
  '<div class="Side">' || chr(13) || chr(10) ||
  '<div class="Box">' || chr(13) || chr(10) ||
  '<h3>下级栏目</h3>' || chr(13) || chr(10) ||
  '<div class="Body">{$GetArticleNavigation(1,1,0,·,,1,_self,)}</div>' || chr(13) || chr(10) ||
  '</div>' || chr(13) || chr(10) ||
  '<div class="Box">' || chr(13) || chr(10) ||
  '<h3>热门文章</h3>' || chr(13) || chr(10) ||
  '<div class="Body">{$GetArticleList(0,true,false,_self,0,10,22,30,Hits Desc,1,false,0,·,0,,,0,right,,)}</div>' || chr(13) || chr(10) ||
  '</div>' || chr(13) || chr(10) ||
  '</div>' || chr(13) || chr(10) ||
  '</div>' || chr(13) || chr(10) ||
  '</div>' || chr(13) || chr(10) ||
  '<div class="Foot"><div class="Wrap">{$GetCopyRight}<br>站长：{$GetWebmaster} | {$GetManageLogin}</div></div>' || chr(13) || chr(10) ||
  '</body>' || chr(13) || chr(10) ||
  '</html>');
INSERT INTO QW_Template (TemplateID, TemplateName, TemplateType, ChannelID, IsDefault, TemplateFileName, FsoFileName, TemplateContent)
VALUES (103, '文章内容页默认模板', 3, 1, 1, '/Templates/ArticleContent.htm', '0',
  '<!DOCTYPE html>' || chr(13) || chr(10) ||
  '<html>' || chr(13) || chr(10) ||
  '<head>' || chr(13) || chr(10) ||
  '<meta http-equiv="Content-Type" content="text/html; charset=gb2312">' || chr(13) || chr(10) ||
  '<title>{$GetArticleTitle}</title>' || chr(13) || chr(10) ||
  '<link href="{$GetSiteUrl}Skin/Style.css" rel="stylesheet" type="text/css">' || chr(13) || chr(10) ||
  '</head>' || chr(13) || chr(10) ||
  '<body>' || chr(13) || chr(10) ||
  '<div class="Top"><div class="Wrap">' || chr(13) || chr(10) ||
  '<a class="Logo" href="{$GetSiteUrl}">{$GetSiteName}</a>' || chr(13) || chr(10) ||
  '<div class="Search">{$GetShortSearch}</div>' || chr(13) || chr(10) ||
  '</div></div>' || chr(13) || chr(10) ||
  '<div class="Nav"><div class="Wrap">' || chr(13) || chr(10) ||
  '<a href="{$GetSiteUrl}">首页</a>' || chr(13) || chr(10) ||
  '{$GetArticleNavigation(0,0,2,,,12,_self,)}' || chr(13) || chr(10) ||
  '{$GetSpecial}' || chr(13) || chr(10) ||
  '{$GetFriendLink}' || chr(13) || chr(10) ||
  '</div></div>' || chr(13) || chr(10) ||
  '<div class="Wrap">' || chr(13) || chr(10) ||
  '<div class="Location">{$GetLocation(false,当前位置：,0, &gt; ,_self,)}</div>' || chr(13) || chr(10) ||
  '<div class="Cols">' || chr(13) || chr(10) ||
  '<div class="Wide">' || chr(13) || chr(10) ||
  '<div class="Item">' || chr(13) || chr(10) ||
  '<h1>{$GetArticleTitle}</h1>' || chr(13) || chr(10) ||
  '<div class="SubTitle">{$GetSubArticleTitle}</div>' || chr(13) || chr(10) ||
  '<div class="Info">作者：{$GetArticleAuthor}　来源：{$GetArticleOrigin}　时间：{$GetArticleDate}　点击：{$GetArticleHits}</div>' || chr(13) || chr(10) ||
  '<div class="Content">{$GetArticleContent}</div>' || chr(13) || chr(10) ||
  '<div class="Action">{$GetArticleAction}</div>' || chr(13) || chr(10) ||
  '<div class="PrevNext">上一篇：{$GetPrevArticle}<br>下一篇：{$GetNextArticle}</div>' || chr(13) || chr(10) ||
  '</div>' || chr(13) || chr(10) ||
  '<div class="Box">' || chr(13) || chr(10) ||
  '<h3>相关文章</h3>' || chr(13) || chr(10) ||
  '<div class="Body">{$GetCorrelativeArticle(1,10,22,50,1,_self,0,·,,11,right,)}</div>' || chr(13) || chr(10) ||
  '</div>' || chr(13) || chr(10) ||
  '<div class="Box Comments">' || chr(13) || chr(10) ||
  '<h3>网友评论</h3>' || chr(13) || chr(10) ||
  '<div class="Body">{$GetShowComment}' || chr(13) || chr(10) ||
  '{$GetWriteComment}</div>' || chr(13) || chr(10) ||
  '</div>' || chr(13) || chr(10) ||
  '</div>' || chr(13) || chr(10) ||
  '<div class="Side">' || chr(13) || chr(10) ||
  '<div class="Box">' || chr(13) || chr(10) ||
  '<h3>本栏最新</h3>' || chr(13) || chr(10) ||
  '<div class="Body">{$GetArticleList(-1,true,false,_self,0,10,22,30,ID Desc,1,false,0,·,0,,,0,right,,)}</div>' || chr(13) || chr(10) ||
  '</div>' || chr(13) || chr(10) ||
  '<div class="Box">' || chr(13) || chr(10) ||
  '<h3>热门文章</h3>' || chr(13) || chr(10) ||
  '<div class="Body">{$GetArticleList(0,true,false,_self,0,10,22,30,Hits Desc,1,false,0,·,0,,,0,right,,)}</div>' || chr(13) || chr(10) ||
  '</div>' || chr(13) || chr(10) ||
  '</div>' || chr(13) || chr(10) ||
  '</div>' || chr(13) || chr(10) ||
  '</div>' || chr(13) || chr(10) ||
  '<div class="Foot"><div class="Wrap">{$GetCopyRight}<br>站长：{$GetWebmaster} | {$GetManageLogin}</div></div>' || chr(13) || chr(10) ||
  '</body>' || chr(13) || chr(10) ||
  '</html>');
INSERT INTO QW_Template (TemplateID, TemplateName, TemplateType, ChannelID, IsDefault, TemplateFileName, FsoFileName, TemplateContent)
VALUES (104, '专题首页默认模板', 4, 0, 1, '/Templates/TopicIndex.htm', '0',
  '<!DOCTYPE html>' || chr(13) || chr(10) ||
  '<html>' || chr(13) || chr(10) ||
  '<head>' || chr(13) || chr(10) ||
  '<meta http-equiv="Content-Type" content="text/html; charset=gb2312">' || chr(13) || chr(10) ||
  '<title>{$GetSiteTitle}</title>' || chr(13) || chr(10) ||
  '<link href="{$GetSiteUrl}Skin/Style.css" rel="stylesheet" type="text/css">' || chr(13) || chr(10) ||
  '</head>' || chr(13) || chr(10) ||
  '<body>' || chr(13) || chr(10) ||
  '<div class="Top"><div class="Wrap">' || chr(13) || chr(10) ||
  '<a class="Logo" href="{$GetSiteUrl}">{$GetSiteName}</a>' || chr(13) || chr(10) ||
  '<div class="Search">{$GetShortSearch}</div>' || chr(13) || chr(10) ||
  '</div></div>' || chr(13) || chr(10) ||
  '<div class="Nav"><div class="Wrap">' || chr(13) || chr(10) ||
  '<a href="{$GetSiteUrl}">首页</a>' || chr(13) || chr(10) ||
  '{$GetArticleNavigation(0,0,2,,,12,_self,)}' || chr(13) || chr(10) ||
  '{$GetSpecial}' || chr(13) || chr(10) ||
  '{$GetFriendLink}' || chr(13) || chr(10) ||
  '</div></div>' || chr(13) || chr(10) ||
  '<div class="Wrap">' || chr(13) || chr(10) ||
  '<div class="Location">{$GetLocation(false,当前位置：,0, &gt; ,_self,)}</div>' || chr(13) || chr(10) ||
  '<div class="Cols">' || chr(13) || chr(10) ||
  '<div class="Wide">' || chr(13) || chr(10) ||
  '{$GetCirChannelSpecialList(2,,0,#e8eef5,20,22,40,_self,0,·,0,,,1,right,,)}' || chr(13) || chr(10) ||
  '</div>' || chr(13) || chr(10) ||
  '<div class="Side">' || chr(13) || chr(10) ||
  '<div class="Box">' || chr(13) || chr(10) ||
  '<h3>专题文章</h3>' || chr(13) || chr(10) ||
  '<div class="Body">{$GetSpecialArticleList(0,false,_self,10,22,30,ID Desc,1,false,0,·,0,,,0,right,,)}</div>' || chr(13) || chr(10) ||
  '</div>' || chr(13) || chr(10) ||
  '<div class="Box">' || chr(13) || chr(10) ||
  '<h3>热门文章</h3>' || chr(13) || chr(10) ||
  '<div class="Body">{$GetArticleList(0,true,false,_self,0,10,22,30,Hits Desc,1,false,0,·,0,,,0,right,,)}</div>' || chr(13) || chr(10) ||
  '</div>' || chr(13) || chr(10) ||
  '</div>' || chr(13) || chr(10) ||
  '</div>' || chr(13) || chr(10) ||
  '</div>' || chr(13) || chr(10) ||
  '<div class="Foot"><div class="Wrap">{$GetCopyRight}<br>站长：{$GetWebmaster} | {$GetManageLogin}</div></div>' || chr(13) || chr(10) ||
  '</body>' || chr(13) || chr(10) ||
  '</html>');
INSERT INTO QW_Template (TemplateID, TemplateName, TemplateType, ChannelID, IsDefault, TemplateFileName, FsoFileName, TemplateContent)
VALUES (105, '频道专题汇总默认模板', 5, 0, 1, '/Templates/ChannelTopics.htm', '0',
  '<!DOCTYPE html>' || chr(13) || chr(10) ||
  '<html>' || chr(13) || chr(10) ||
  '<head>' || chr(13) || chr(10) ||
  '<meta http-equiv="Content-Type" content="text/html; charset=gb2312">' || chr(13) || chr(10) ||
  '<title>{$GetSiteTitle}</title>' || chr(13) || chr(10) ||
  '<link href="{$GetSiteUrl}Skin/Style.css" rel="stylesheet" type="text/css">' || chr(13) || chr(10) ||
  '</head>' || chr(13) || chr(10) ||
  '<body>' || chr(13) || chr(10) ||
  '<div class="Top"><div class="Wrap">' || chr(13) || chr(10) ||
  '<a class="Logo" href="{$GetSiteUrl}">{$GetSiteName}</a>' || chr(13) || chr(10) ||
  '<div class="Search">{$GetShortSearch}</div>' || chr(13) || chr(10) ||
  '</div></div>' || chr(13) || chr(10) ||
  '<div class="Nav"><div class="Wrap">' || chr(13) || chr(10) ||
  '<a href="{$GetSiteUrl}">首页</a>' || chr(13) || chr(10) ||
  '{$GetArticleNavigation(0,0,2,,,12,_self,)}' || chr(13) || chr(10) ||
  '{$GetSpecial}' || chr(13) || chr(10) ||
  '{$GetFriendLink}' || chr(13) || chr(10) ||
  '</div></div>' || chr(13) || chr(10) ||
  '<div class="Wrap">' || chr(13) || chr(10) ||
  '<div class="Location">{$GetLocation(false,当前位置：,0, &gt; ,_self,)}</div>' || chr(13) || chr(10) ||
  '<div class="Cols">' || chr(13) || chr(10) ||
  '<div class="Wide">' || chr(13) || chr(10) ||
  '<div class="Box">' || chr(13) || chr(10) ||
  '<h3>专题汇总</h3>' || chr(13) || chr(10) ||
  '<div class="Body">{$GetLastChannelSpecialList(20,_self,40,22,0,·,,1,right,,)}</div>' || chr(13) || chr(10) ||
  '</div>' || chr(13) || chr(10) ||
  '</div>' || chr(13) || chr(10) ||
  '<div class="Side">' || chr(13) || chr(10) ||
  '<div class="Box">' || chr(13) || chr(10) ||
  '<h3>专题文章</h3>' || chr(13) || chr(10) ||
  '<div class="Body">{$GetSpecialArticleList(0,false,_self,10,22,30,ID Desc,1,false,0,·,0,,,0,right,,)}</div>' || chr(13) || chr(10) ||
  '</div>' || chr(13) || chr(10) ||
  '<div class="Box">' || chr(13) || chr(10) ||
  '<h3>热门文章</h3>' || chr(13) || chr(10) ||
  '<div class="Body">{$GetArticleList(0,true,false,_self,0,10,22,30,Hits Desc,1,false,0,·,0,,,0,right,,)}</div>' || chr(13) || chr(10) ||
  '</div>' || chr(13) || chr(10) ||
  '</div>' || chr(13) || chr(10) ||
  '</div>' || chr(13) || chr(10) ||
  '</div>' || chr(13) || chr(10) ||
  '<div class="Foot"><div class="Wrap">{$GetCopyRight}<br>站长：{$GetWebmaster} | {$GetManageLogin}</div></div>' || chr(13) || chr(10) ||
  '</body>' || chr(13) || chr(10) ||
  '</html>');
INSERT INTO QW_Template (TemplateID, TemplateName, TemplateType, ChannelID, IsDefault, TemplateFileName, FsoFileName, TemplateContent)
VALUES (106, '专题页默认模板', 6, 0, 1, '/Templates/Topic.htm', '0',
  '<!DOCTYPE html>' || chr(13) || chr(10) ||
  '<html>' || chr(13) || chr(10) ||
  '<head>' || chr(13) || chr(10) ||
  '<meta http-equiv="Content-Type" content="text/html; charset=gb2312">' || chr(13) || chr(10) ||
  '<title>{$GetSpecialName} - {$GetSiteTitle}</title>' || chr(13) || chr(10) ||
  '<link href="{$GetSiteUrl}Skin/Style.css" rel="stylesheet" type="text/css">' || chr(13) || chr(10) ||
  '</head>' || chr(13) || chr(10) ||
  '<body>' || chr(13) || chr(10) ||
  '<div class="Top"><div class="Wrap">' || chr(13) || chr(10) ||
  '<a class="Logo" href="{$GetSiteUrl}">{$GetSiteName}</a>' || chr(13) || chr(10) ||
  '<div class="Search">{$GetShortSearch}</div>' || chr(13) || chr(10) ||
  '</div></div>' || chr(13) || chr(10) ||
  '<div class="Nav"><div class="Wrap">' || chr(13) || chr(10) ||
  '<a href="{$GetSiteUrl}">首页</a>' || chr(13) || chr(10) ||
  '{$GetArticleNavigation(0,0,2,,,12,_self,)}' || chr(13) || chr(10) ||
  '{$GetSpecial}' || chr(13) || chr(10) ||
  '{$GetFriendLink}' || chr(13) || chr(10) ||
  '</div></div>' || chr(13) || chr(10) ||
  '<div class="Wrap">' || chr(13) || chr(10) ||
  '<div class="Location">{$GetLocation(false,当前位置：,0, &gt; ,_self,)}</div>' || chr(13) || chr(10) ||
  '<div class="Cols">' || chr(13) || chr(10) ||
  '<div class="Wide">' || chr(13) || chr(10) ||
  '<div class="Item">' || chr(13) || chr(10) ||
  '<h1>{$GetSpecialName}</h1>' || chr(13) || chr(10) ||
  '<div class="Content">{$GetSpecialNote}</div>' || chr(13) || chr(10) ||
  '</div>' || chr(13) || chr(10) ||
  '<div class="Box">' || chr(13) || chr(10) ||
  '<h3>专题图片</h3>' || chr(13) || chr(10) ||
  '<div class="Body">{$GetSpecialPicArticleList(-1,150,110,_self,true,0,1,0,24,4,ID Desc,4,)}</div>' || chr(13) || chr(10) ||
  '</div>' || chr(13) || chr(10) ||
  '<div class="Box">' || chr(13) || chr(10) ||
  '<h3>专题文章</h3>' || chr(13) || chr(10) ||
  '<div class="Body">{$GetLastSpecialArticle(20,24,true,_self,50,ID Desc,0,·,,11,right,,)}</div>' || chr(13) || chr(10) ||
  '</div>' || chr(13) || chr(10) ||
  '</div>' || chr(13) || chr(10) ||
  '<div class="Side">' || chr(13) || chr(10) ||
  '<div class="Box">' || chr(13) || chr(10) ||
  '<h3>热门文章</h3>' || chr(13) || chr(10) ||
  '<div class="Body">{$GetArticleList(0,true,false,_self,0,10,22,30,Hits Desc,1,false,0,·,0,,,0,right,,)}</div>' || chr(13) || chr(10) ||
  '</div>' || chr(13) || chr(10) ||
  '</div>' || chr(13) || chr(10) ||
  '</div>' || chr(13) || chr(10) ||
  '</div>' || chr(13) || chr(10) ||
  '<div class="Foot"><div class="Wrap">{$GetCopyRight}<br>站长：{$GetWebmaster} | {$GetManageLogin}</div></div>' || chr(13) || chr(10) ||
  '</body>' || chr(13) || chr(10) ||
  '</html>');
INSERT INTO QW_Template (TemplateID, TemplateName, TemplateType, ChannelID, IsDefault, TemplateFileName, FsoFileName, TemplateContent)
VALUES (107, '公告内容页默认模板', 7, 0, 1, '/Templates/Announce.htm', '0',
  '<!DOCTYPE html>' || chr(13) || chr(10) ||
  '<html>' || chr(13) || chr(10) ||
  '<head>' || chr(13) || chr(10) ||
  '<meta http-equiv="Content-Type" content="text/html; charset=gb2312">' || chr(13) || chr(10) ||
  '<title>{$GetAnnounceTitle}</title>' || chr(13) || chr(10) ||
  '<link href="Skin/Style.css" rel="stylesheet" type="text/css">' || chr(13) || chr(10) ||
  '</head>' || chr(13) || chr(10) ||
  '<body>' || chr(13) || chr(10) ||
  '<div class="Wrap">' || chr(13) || chr(10) ||
  '<div class="Item">' || chr(13) || chr(10) ||
  '<h1>{$GetAnnounceTitle}</h1>' || chr(13) || chr(10) ||
  '<div class="Info">发布人：{$GetAnnounceAuthor}　时间：{$GetAnnounceDate}</div>' || chr(13) || chr(10) ||
  '<div class="Content">{$GetAnnounceContent}</div>' || chr(13) || chr(10) ||
  '<div class="Action"><a href="javascript:window.close();">关闭窗口</a></div>' || chr(13) || chr(10) ||
  '</div>' || chr(13) || chr(10) ||
  '</div>' || chr(13) || chr(10) ||
  '</body>' || chr(13) || chr(10) ||
  '</html>');
INSERT INTO QW_Template (TemplateID, TemplateName, TemplateType, ChannelID, IsDefault, TemplateFileName, FsoFileName, TemplateContent)
VALUES (108, '友情链接页默认模板', 8, 0, 1, '/Templates/FriendLink.htm', '0',
  '<!DOCTYPE html>' || chr(13) || chr(10) ||
  '<html>' || chr(13) || chr(10) ||
  '<head>' || chr(13) || chr(10) ||
  '<meta http-equiv="Content-Type" content="text/html; charset=gb2312">' || chr(13) || chr(10) ||
  '<title>{$GetSiteTitle}</title>' || chr(13) || chr(10) ||
  '<link href="{$GetSiteUrl}Skin/Style.css" rel="stylesheet" type="text/css">' || chr(13) || chr(10) ||
  '</head>' || chr(13) || chr(10) ||
  '<body>' || chr(13) || chr(10) ||
  '<div class="Top"><div class="Wrap">' || chr(13) || chr(10) ||
  '<a class="Logo" href="{$GetSiteUrl}">{$GetSiteName}</a>' || chr(13) || chr(10) ||
  '<div class="Search">{$GetShortSearch}</div>' || chr(13) || chr(10) ||
  '</div></div>' || chr(13) || chr(10) ||
  '<div class="Nav"><div class="Wrap">' || chr(13) || chr(10) ||
  '<a href="{$GetSiteUrl}">首页</a>' || chr(13) || chr(10) ||
  '{$GetArticleNavigation(0,0,2,,,12,_self,)}' || chr(13) || chr(10) ||
  '{$GetSpecial}' || chr(13) || chr(10) ||
  '{$GetFriendLink}' || chr(13) || chr(10) ||
  '</div></div>' || chr(13) || chr(10) ||
  '<div class="Wrap">' || chr(13) || chr(10) ||
  '<div class="Location">{$GetLocation(false,当前位置：,0, &gt; ,_self,)}</div>' || chr(13) || chr(10) ||
  '<div class="Links">' || chr(13) || chr(10) ||
  '<div>{$GetLinkCommonInfo}</div>' || chr(13) || chr(10) ||
  '<div>{$GetClassLink}</div>' || chr(13) || chr(10) ||
  '<div>{$GetLinkDetail}</div>' || chr(13) || chr(10) ||
  '</div>' || chr(13) || chr(10) ||
  '</div>' || chr(13) || chr(10) ||
  '<div class="Foot"><div class="Wrap">{$GetCopyRight}<br>站长：{$GetWebmaster} | {$GetManageLogin}</div></div>' || chr(13) || chr(10) ||
  '</body>' || chr(13) || chr(10) ||
  '</html>');
ALTER TABLE QW_Template ALTER COLUMN TemplateID RESTART WITH 109;
