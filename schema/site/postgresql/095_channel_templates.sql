-- The default home, folder and content templates of the picture and download
-- channels, each with its file in the template folder; written by
-- scripts/default_templates.py. A database that has a template of a type and
-- channel already keeps its own.
INSERT INTO QW_Template (TemplateName, TemplateType, ChannelID, IsDefault, TemplateFileName, FsoFileName, TemplateContent)
SELECT '图片频道首页默认模板', 1, 2, 1, '/Templates/PictureChannel.htm', '0',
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
  '{$GetCirPictureList(120,90,_self,0,2,0,20,4,ID Desc,0,更多...,2,,2,,,0,right,2,,0,#e8eef5)}' || chr(13) || chr(10) ||
  '<div class="Box">' || chr(13) || chr(10) ||
  '<h3>最新图片</h3>' || chr(13) || chr(10) ||
  '<div class="Body">{$GetLastPictureList(12,true,130,95,_self,2,0,20,ID Desc,4,,2,,,0,right)}</div>' || chr(13) || chr(10) ||
  '</div>' || chr(13) || chr(10) ||
  '</div>' || chr(13) || chr(10) ||
  '<div class="Side">' || chr(13) || chr(10) ||
  '<div class="Box">' || chr(13) || chr(10) ||
  '<h3>下级栏目</h3>' || chr(13) || chr(10) ||
  '<div class="Body">{$GetArticleNavigation(2,1,0,·,,1,_self,)}</div>' || chr(13) || chr(10) ||
  '</div>' || chr(13) || chr(10) ||
  '</div>' || chr(13) || chr(10) ||
  '</div>' || chr(13) || chr(10) ||
  '</div>' || chr(13) || chr(10) ||
  '<div class="Foot"><div class="Wrap">{$GetCopyRight}<br>站长：{$GetWebmaster} | {$GetManageLogin}</div></div>' || chr(13) || chr(10) ||
  '</body>' || chr(13) || chr(10) ||
  '</html>'
WHERE NOT EXISTS (SELECT 1 FROM QW_Template WHERE TemplateType = 1 AND ChannelID = 2);
INSERT INTO QW_Template (TemplateName, TemplateType, ChannelID, IsDefault, TemplateFileName, FsoFileName, TemplateContent)
SELECT '图片栏目默认模板', 2, 2, 1, '/Templates/PictureFolder.htm', '0',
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
  '<h3>图片列表</h3>' || chr(13) || chr(10) ||
  '<div class="Body">{$GetLastPictureList(12,true,130,95,_self,2,0,20,ID Desc,4,,2,,,0,right)}</div>' || chr(13) || chr(10) ||
  '</div>' || chr(13) || chr(10) ||
  '</div>' || chr(13) || chr(10) ||
  '<div class="Side">' || chr(13) || chr(10) ||
  '<div class="Box">' || chr(13) || chr(10) ||
  '<h3>下级栏目</h3>' || chr(13) || chr(10) ||
  '<div class="Body">{$GetArticleNavigation(2,1,0,·,,1,_self,)}</div>' || chr(13) || chr(10) ||
  '</div>' || chr(13) || chr(10) ||
  '</div>' || chr(13) || chr(10) ||
  '</div>' || chr(13) || chr(10) ||
  '</div>' || chr(13) || chr(10) ||
  '<div class="Foot"><div class="Wrap">{$GetCopyRight}<br>站长：{$GetWebmaster} | {$GetManageLogin}</div></div>' || chr(13) || chr(10) ||
  '</body>' || chr(13) || chr(10) ||
  '</html>'
WHERE NOT EXISTS (SELECT 1 FROM QW_Template WHERE TemplateType = 2 AND ChannelID = 2);
INSERT INTO QW_Template (TemplateName, TemplateType, ChannelID, IsDefault, TemplateFileName, FsoFileName, TemplateContent)
SELECT '图片内容页默认模板', 3, 2, 1, '/Templates/PictureContent.htm', '0',
  '<!DOCTYPE html>' || chr(13) || chr(10) ||
  '<html>' || chr(13) || chr(10) ||
  '<head>' || chr(13) || chr(10) ||
  '<meta http-equiv="Content-Type" content="text/html; charset=gb2312">' || chr(13) || chr(10) ||
  '<title>{$GetPictureTitle}</title>' || chr(13) || chr(10) ||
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
  '<h1>{$GetPictureTitle}</h1>' || chr(13) || chr(10) ||
  '<div class="Info">作者：{$GetPictureAuthor}　来源：{$GetPictureOrigin}　时间：{$GetPictureDate}　点击：{$GetPictureHits}</div>' || chr(13) || chr(10) ||
  '<div class="Picture">{$GetPictureByPage}</div>' || chr(13) || chr(10) ||
  '<div class="Content">{$GetPictureIntro}</div>' || chr(13) || chr(10) ||
  '<div class="PrevNext">上一组：{$GetPrevPicture}<br>下一组：{$GetNextPicture}</div>' || chr(13) || chr(10) ||
  '</div>' || chr(13) || chr(10) ||
  '<div class="Box">' || chr(13) || chr(10) ||
  '<h3>相关图片</h3>' || chr(13) || chr(10) ||
  '<div class="Body">{$GetCorrelativePicture(4,4,120,90,_self,2,0,20,,2,,,0,right)}</div>' || chr(13) || chr(10) ||
  '</div>' || chr(13) || chr(10) ||
  '<div class="Box Comments">' || chr(13) || chr(10) ||
  '<h3>网友评论</h3>' || chr(13) || chr(10) ||
  '<div class="Body">{$GetShowComment}' || chr(13) || chr(10) ||
  '{$GetWriteComment}</div>' || chr(13) || chr(10) ||
  '</div>' || chr(13) || chr(10) ||
  '</div>' || chr(13) || chr(10) ||
  '<div class="Side">' || chr(13) || chr(10) ||
  '<div class="Box">' || chr(13) || chr(10) ||
  '<h3>本栏图片</h3>' || chr(13) || chr(10) ||
  '<div class="Body">{$GetPictureList(-1,true,120,90,_self,0,5,0,24,10,ID Desc,0,,1,,0,·,,11,right)}</div>' || chr(13) || chr(10) ||
  '</div>' || chr(13) || chr(10) ||
  '</div>' || chr(13) || chr(10) ||
  '</div>' || chr(13) || chr(10) ||
  '</div>' || chr(13) || chr(10) ||
  '<div class="Foot"><div class="Wrap">{$GetCopyRight}<br>站长：{$GetWebmaster} | {$GetManageLogin}</div></div>' || chr(13) || chr(10) ||
  '</body>' || chr(13) || chr(10) ||
  '</html>'
WHERE NOT EXISTS (SELECT 1 FROM QW_Template WHERE TemplateType = 3 AND ChannelID = 2);
INSERT INTO QW_Template (TemplateName, TemplateType, ChannelID, IsDefault, TemplateFileName, FsoFileName, TemplateContent)
SELECT '下载频道首页默认模板', 1, 3, 1, '/Templates/DownChannel.htm', '0',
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
  '{$GetCirDownLoadList(2,,0,#e8eef5,false,_self,8,22,36,ID Desc,0,·,0,更多...,,0,right,,)}' || chr(13) || chr(10) ||
  '<div class="Box">' || chr(13) || chr(10) ||
  '<h3>最新下载</h3>' || chr(13) || chr(10) ||
  '<div class="Body">{$GetLastDownLoadList(20,24,true,_self,50,ID Desc,true,1,0,·,,11,right,,)}</div>' || chr(13) || chr(10) ||
  '</div>' || chr(13) || chr(10) ||
  '</div>' || chr(13) || chr(10) ||
  '<div class="Side">' || chr(13) || chr(10) ||
  '<div class="Box">' || chr(13) || chr(10) ||
  '<h3>下级栏目</h3>' || chr(13) || chr(10) ||
  '<div class="Body">{$GetArticleNavigation(3,1,0,·,,1,_self,)}</div>' || chr(13) || chr(10) ||
  '</div>' || chr(13) || chr(10) ||
  '</div>' || chr(13) || chr(10) ||
  '</div>' || chr(13) || chr(10) ||
  '</div>' || chr(13) || chr(10) ||
  '<div class="Foot"><div class="Wrap">{$GetCopyRight}<br>站长：{$GetWebmaster} | {$GetManageLogin}</div></div>' || chr(13) || chr(10) ||
  '</body>' || chr(13) || chr(10) ||
  '</html>'
WHERE NOT EXISTS (SELECT 1 FROM QW_Template WHERE TemplateType = 1 AND ChannelID = 3);
INSERT INTO QW_Template (TemplateName, TemplateType, ChannelID, IsDefault, TemplateFileName, FsoFileName, TemplateContent)
SELECT '下载栏目默认模板', 2, 3, 1, '/Templates/DownFolder.htm', '0',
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
  '<h3>下载列表</h3>' || chr(13) || chr(10) ||
  '<div class="Body">{$GetLastDownLoadList(20,24,false,_self,50,ID Desc,true,1,0,·,,11,right,,)}</div>' || chr(13) || chr(10) ||
  '</div>' || chr(13) || chr(10) ||
  '</div>' || chr(13) || chr(10) ||
  '<div class="Side">' || chr(13) || chr(10) ||
  '<div class="Box">' || chr(13) || chr(10) ||
  '<h3>下级栏目</h3>' || chr(13) || chr(10) ||
  '<div class="Body">{$GetArticleNavigation(3,1,0,·,,1,_self,)}</div>' || chr(13) || chr(10) ||
  '</div>' || chr(13) || chr(10) ||
  '</div>' || chr(13) || chr(10) ||
  '</div>' || chr(13) || chr(10) ||
  '</div>' || chr(13) || chr(10) ||
  '<div class="Foot"><div class="Wrap">{$GetCopyRight}<br>站长：{$GetWebmaster} | {$GetManageLogin}</div></div>' || chr(13) || chr(10) ||
  '</body>' || chr(13) || chr(10) ||
  '</html>'
WHERE NOT EXISTS (SELECT 1 FROM QW_Template WHERE TemplateType = 2 AND ChannelID = 3);
INSERT INTO QW_Template (TemplateName, TemplateType, ChannelID, IsDefault, TemplateFileName, FsoFileName, TemplateContent)
SELECT '下载内容页默认模板', 3, 3, 1, '/Templates/DownContent.htm', '0',
  '<!DOCTYPE html>' || chr(13) || chr(10) ||
  '<html>' || chr(13) || chr(10) ||
  '<head>' || chr(13) || chr(10) ||
  '<meta http-equiv="Content-Type" content="text/html; charset=gb2312">' || chr(13) || chr(10) ||
  '<title>{$GetDownTitle}</title>' || chr(13) || chr(10) ||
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
  '<h1>{$GetDownTitle}</h1>' || chr(13) || chr(10) ||
  '<table class="Props">' || chr(13) || chr(10) ||
  '<tr><th>软件大小</th><td>{$GetDownSize}</td><th>软件类别</th><td>{$GetDownType}</td></tr>' || chr(13) || chr(10) ||
  '<tr><th>软件语言</th><td>{$GetDownLanguage}</td><th>授权方式</th><td>{$GetDownPower}</td></tr>' || chr(13) || chr(10) ||
  '<tr><th>运行环境</th><td>{$GetDownSystem}</td><th>推荐等级</th><td>{$GetDownStar}</td></tr>' || chr(13) || chr(10) ||
  '<tr><th>作者</th><td>{$GetDownAuthor}</td><th>更新时间</th><td>{$GetDownDate}</td></tr>' || chr(13) || chr(10) ||
  '<tr><th>下载次数</th><td>{$GetDownHits}</td><th>相关链接</th><td>{$GetDownLink}</td></tr>' || chr(13) || chr(10) ||
  '</table>' || chr(13) || chr(10) ||
  '<div class="Picture">{$GetDownPhoto}</div>' || chr(13) || chr(10) ||
  '<div class="Content">{$GetDownIntro}</div>' || chr(13) || chr(10) ||
  '</div>' || chr(13) || chr(10) ||
  '<div class="Box">' || chr(13) || chr(10) ||
  '<h3>下载地址</h3>' || chr(13) || chr(10) ||
  '<div class="Body">{$GetDownAddress}</div>' || chr(13) || chr(10) ||
  '</div>' || chr(13) || chr(10) ||
  '<div class="PrevNext">上一个：{$GetPrevDown}<br>下一个：{$GetNextDown}</div>' || chr(13) || chr(10) ||
  '<div class="Box">' || chr(13) || chr(10) ||
  '<h3>相关下载</h3>' || chr(13) || chr(10) ||
  '<div class="Body">{$GetCorrelativeDownLoad(3,10,22,50,1,_self,0,·,,11,right,)}</div>' || chr(13) || chr(10) ||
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
  '<div class="Body">{$GetDownLoadList(-1,true,false,_self,0,10,22,30,ID Desc,1,1,0,·,0,,,0,right,,)}</div>' || chr(13) || chr(10) ||
  '</div>' || chr(13) || chr(10) ||
  '</div>' || chr(13) || chr(10) ||
  '</div>' || chr(13) || chr(10) ||
  '</div>' || chr(13) || chr(10) ||
  '<div class="Foot"><div class="Wrap">{$GetCopyRight}<br>站长：{$GetWebmaster} | {$GetManageLogin}</div></div>' || chr(13) || chr(10) ||
  '</body>' || chr(13) || chr(10) ||
  '</html>'
WHERE NOT EXISTS (SELECT 1 FROM QW_Template WHERE TemplateType = 3 AND ChannelID = 3);
