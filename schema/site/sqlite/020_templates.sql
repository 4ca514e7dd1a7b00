-- The default template of every type 0 to 8 (types 1 to 3 for the article channel), each
-- with its file in the template folder; written by scripts/default_templates.py.
-- Template keys start at 100: the generator reads 0, 4, 5, 7 and 8 as "the default of
-- that type", so no stored template may have them as its own key.
INSERT INTO QW_Template (TemplateID, TemplateName, TemplateType, ChannelID, IsDefault, TemplateFileName, FsoFileName, TemplateContent)
VALUES (100, '网站首页默认模板', 0, 0, 1, '/Templates/Index.htm', '0',
  '<html>' || char(13, 10) ||
  '<head>' || char(13, 10) ||
  '<meta http-equiv="Content-Type" content="text/html; charset=gb2312">' || char(13, 10) ||
  '<title>{$GetSiteTitle}</title>' || char(13, 10) ||
  '<style type="text/css">' || char(13, 10) ||
  'body { margin: 0 auto; width: 960px; font: 12px/1.8 SimSun, "WenQuanYi Zen Hei", sans-serif; color: #222 }' || char(13, 10) ||
  'a { color: #1f4e8c; text-decoration: none }' || char(13, 10) ||
  '.Head { padding: 10px 0; border-bottom: 2px solid #2f4f72 }' || char(13, 10) ||
  '.Head h1 { margin: 0; font-size: 20px }' || char(13, 10) ||
  '.Main { padding: 10px 0; min-height: 400px }' || char(13, 10) ||
  '.Main h2 { font-size: 16px; text-align: center }' || char(13, 10) ||
  '.Info { color: #777; text-align: center }' || char(13, 10) ||
  '.Foot { padding: 8px 0; border-top: 1px solid #c7d0da; color: #777; text-align: center }' || char(13, 10) ||
  '</style>' || char(13, 10) ||
  '</head>' || char(13, 10) ||
  '<body>' || char(13, 10) ||
  '<div class="Head"><h1>{$GetSiteName}</h1>' || char(13, 10) ||
  '<a href="{$GetSiteUrl}">首页</a> | {$GetSpecial} | {$GetFriendLink} | {$GetManageLogin}' || char(13, 10) ||
  '<div>{$GetShortSearch}</div></div>' || char(13, 10) ||
  '<div class="Main">' || char(13, 10) ||
  '<h2>最新文章</h2>' || char(13, 10) ||
  '{$GetArticleList(0,1,1,_blank,0,10,22,40,ID Desc,1,0,0,·,0,,,1,right,,)}' || char(13, 10) ||
  '</div>' || char(13, 10) ||
  '<div class="Foot">{$GetCopyRight} 站长：{$GetWebmaster}</div>' || char(13, 10) ||
  '</body>' || char(13, 10) ||
  '</html>');
INSERT INTO QW_Template (TemplateID, TemplateName, TemplateType, ChannelID, IsDefault, TemplateFileName, FsoFileName, TemplateContent)
VALUES (101, '文章频道首页默认模板', 1, 1, 1, '/Templates/ArticleChannel.htm', '0',
  '<html>' || char(13, 10) ||
  '<head>' || char(13, 10) ||
  '<meta http-equiv="Content-Type" content="text/html; charset=gb2312">' || char(13, 10) ||
  '<title>{$GetSiteTitle}</title>' || char(13, 10) ||
  '<style type="text/css">' || char(13, 10) ||
  'body { margin: 0 auto; width: 960px; font: 12px/1.8 SimSun, "WenQuanYi Zen Hei", sans-serif; color: #222 }' || char(13, 10) ||
  'a { color: #1f4e8c; text-decoration: none }' || char(13, 10) ||
  '.Head { padding: 10px 0; border-bottom: 2px solid #2f4f72 }' || char(13, 10) ||
  '.Head h1 { margin: 0; font-size: 20px }' || char(13, 10) ||
  '.Main { padding: 10px 0; min-height: 400px }' || char(13, 10) ||
  '.Main h2 { font-size: 16px; text-align: center }' || char(13, 10) ||
  '.Info { color: #777; text-align: center }' || char(13, 10) ||
  '.Foot { padding: 8px 0; border-top: 1px solid #c7d0da; color: #777; text-align: center }' || char(13, 10) ||
  '</style>' || char(13, 10) ||
  '</head>' || char(13, 10) ||
  '<body>' || char(13, 10) ||
  '<div class="Head"><h1>{$GetSiteName}</h1>' || char(13, 10) ||
  '<a href="{$GetSiteUrl}">首页</a> | {$GetSpecial} | {$GetFriendLink} | {$GetManageLogin}' || char(13, 10) ||
  '<div>{$GetShortSearch}</div></div>' || char(13, 10) ||
  '<div class="Main">' || char(13, 10) ||
  '{$GetArticleNavigation(1,0,0,·,,6,_self,)}' || char(13, 10) ||
  '<h2>最新文章</h2>' || char(13, 10) ||
  '{$GetArticleList(0,1,1,_blank,0,20,22,40,ID Desc,1,0,0,·,0,,,1,right,,)}' || char(13, 10) ||
  '</div>' || char(13, 10) ||
  '<div class="Foot">{$GetCopyRight} 站长：{$GetWebmaster}</div>' || char(13, 10) ||
  '</body>' || char(13, 10) ||
  '</html>');
INSERT INTO QW_Template (TemplateID, TemplateName, TemplateType, ChannelID, IsDefault, TemplateFileName, FsoFileName, TemplateContent)
VALUES (102, '文章栏目默认模板', 2, 1, 1, '/Templates/ArticleFolder.htm', '0',
  '<html>' || char(13, 10) ||
  '<head>' || char(13, 10) ||
  '<meta http-equiv="Content-Type" content="text/html; charset=gb2312">' || char(13, 10) ||
  '<title>{$GetSiteTitle}</title>' || char(13, 10) ||
  '<style type="text/css">' || char(13, 10) ||
  'body { margin: 0 auto; width: 960px; font: 12px/1.8 SimSun, "WenQuanYi Zen Hei", sans-serif; color: #222 }' || char(13, 10) ||
  'a { color: #1f4e8c; text-decoration: none }' || char(13, 10) ||
  '.Head { padding: 10px 0; border-bottom: 2px solid #2f4f72 }' || char(13, 10) ||
  '.Head h1 { margin: 0; font-size: 20px }' || char(13, 10) ||
  '.Main { padding: 10px 0; min-height: 400px }' || char(13, 10) ||
  '.Main h2 { font-size: 16px; text-align: center }' || char(13, 10) ||
  '.Info { color: #777; text-align: center }' || char(13, 10) ||
  '.Foot { padding: 8px 0; border-top: 1px solid #c7d0da; color: #777; text-align: center }' || char(13, 10) ||
  '</style>' || char(13, 10) ||
  '</head>' || char(13, 10) ||
  '<body>' || char(13, 10) ||
  '<div class="Head"><h1>{$GetSiteName}</h1>' || char(13, 10) ||
  '<a href="{$GetSiteUrl}">首页</a> | {$GetSpecial} | {$GetFriendLink} | {$GetManageLogin}' || char(13, 10) ||
  '<div>{$GetShortSearch}</div></div>' || char(13, 10) ||
  '<div class="Main">' || char(13, 10) ||
  '{$GetLastArticleList(20,22,0,_blank,40,ID Desc,1,0,0,·,,1,right,,)}' || char(13, 10) ||
  '</div>' || char(13, 10) ||
  '<div class="Foot">{$GetCopyRight} 站长：{$GetWebmaster}</div>' || char(13, 10) ||
  '</body>' || char(13, 10) ||
  '</html>');
INSERT INTO QW_Template (TemplateID, TemplateName, TemplateType, ChannelID, IsDefault, TemplateFileName, FsoFileName, TemplateContent)
VALUES (103, '文章内容页默认模板', 3, 1, 1, '/Templates/ArticleContent.htm', '0',
  '<html>' || char(13, 10) ||
  '<head>' || char(13, 10) ||
  '<meta http-equiv="Content-Type" content="text/html; charset=gb2312">' || char(13, 10) ||
  '<title>{$GetArticleTitle}</title>' || char(13, 10) ||
  '<style type="text/css">' || char(13, 10) ||
  'body { margin: 0 auto; width: 960px; font: 12px/1.8 SimSun, "WenQuanYi Zen Hei", sans-serif; color: #222 }' || char(13, 10) ||
  'a { color: #1f4e8c; text-decoration: none }' || char(13, 10) ||
  '.Head { padding: 10px 0; border-bottom: 2px solid #2f4f72 }' || char(13, 10) ||
  '.Head h1 { margin: 0; font-size: 20px }' || char(13, 10) ||
  '.Main { padding: 10px 0; min-height: 400px }' || char(13, 10) ||
  '.Main h2 { font-size: 16px; text-align: center }' || char(13, 10) ||
  '.Info { color: #777; text-align: center }' || char(13, 10) ||
  '.Foot { padding: 8px 0; border-top: 1px solid #c7d0da; color: #777; text-align: center }' || char(13, 10) ||
  '</style>' || char(13, 10) ||
  '</head>' || char(13, 10) ||
  '<body>' || char(13, 10) ||
  '<div class="Head"><h1>{$GetSiteName}</h1>' || char(13, 10) ||
  '<a href="{$GetSiteUrl}">首页</a> | {$GetSpecial} | {$GetFriendLink} | {$GetManageLogin}' || char(13, 10) ||
  '<div>{$GetShortSearch}</div></div>' || char(13, 10) ||
  '<div class="Main">' || char(13, 10) ||
  '<h2>{$GetArticleTitle}</h2>' || char(13, 10) ||
  '<div class="Info">作者：{$GetArticleAuthor} 来源：{$GetArticleOrigin} 时间：{$GetArticleDate} 点击：{$GetArticleHits}</div>' || char(13, 10) ||
  '<div>{$GetArticleContent}</div>' || char(13, 10) ||
  '<div>{$GetPrevArticle}<br>{$GetNextArticle}</div>' || char(13, 10) ||
  '</div>' || char(13, 10) ||
  '<div class="Foot">{$GetCopyRight} 站长：{$GetWebmaster}</div>' || char(13, 10) ||
  '</body>' || char(13, 10) ||
  '</html>');
INSERT INTO QW_Template (TemplateID, TemplateName, TemplateType, ChannelID, IsDefault, TemplateFileName, FsoFileName, TemplateContent)
VALUES (104, '专题首页默认模板', 4, 0, 1, '/Templates/TopicIndex.htm', '0',
  '<html>' || char(13, 10) ||
  '<head>' || char(13, 10) ||
  '<meta http-equiv="Content-Type" content="text/html; charset=gb2312">' || char(13, 10) ||
  '<title>{$GetSiteTitle}</title>' || char(13, 10) ||
  '<style type="text/css">' || char(13, 10) ||
  'body { margin: 0 auto; width: 960px; font: 12px/1.8 SimSun, "WenQuanYi Zen Hei", sans-serif; color: #222 }' || char(13, 10) ||
  'a { color: #1f4e8c; text-decoration: none }' || char(13, 10) ||
  '.Head { padding: 10px 0; border-bottom: 2px solid #2f4f72 }' || char(13, 10) ||
  '.Head h1 { margin: 0; font-size: 20px }' || char(13, 10) ||
  '.Main { padding: 10px 0; min-height: 400px }' || char(13, 10) ||
  '.Main h2 { font-size: 16px; text-align: center }' || char(13, 10) ||
  '.Info { color: #777; text-align: center }' || char(13, 10) ||
  '.Foot { padding: 8px 0; border-top: 1px solid #c7d0da; color: #777; text-align: center }' || char(13, 10) ||
  '</style>' || char(13, 10) ||
  '</head>' || char(13, 10) ||
  '<body>' || char(13, 10) ||
  '<div class="Head"><h1>{$GetSiteName}</h1>' || char(13, 10) ||
  '<a href="{$GetSiteUrl}">首页</a> | {$GetSpecial} | {$GetFriendLink} | {$GetManageLogin}' || char(13, 10) ||
  '<div>{$GetShortSearch}</div></div>' || char(13, 10) ||
  '<div class="Main">' || char(13, 10) ||
  '<h2>专题</h2>' || char(13, 10) ||
  '{$GetCirChannelSpecialList(2,,0,#e8eef5,20,22,40,_self,0,·,0,,,1,right,,)}' || char(13, 10) ||
  '</div>' || char(13, 10) ||
  '<div class="Foot">{$GetCopyRight} 站长：{$GetWebmaster}</div>' || char(13, 10) ||
  '</body>' || char(13, 10) ||
  '</html>');
INSERT INTO QW_Template (TemplateID, TemplateName, TemplateType, ChannelID, IsDefault, TemplateFileName, FsoFileName, TemplateContent)
VALUES (105, '频道专题汇总默认模板', 5, 0, 1, '/Templates/ChannelTopics.htm', '0',
  '<html>' || char(13, 10) ||
  '<head>' || char(13, 10) ||
  '<meta http-equiv="Content-Type" content="text/html; charset=gb2312">' || char(13, 10) ||
  '<title>{$GetSiteTitle}</title>' || char(13, 10) ||
  '<style type="text/css">' || char(13, 10) ||
  'body { margin: 0 auto; width: 960px; font: 12px/1.8 SimSun, "WenQuanYi Zen Hei", sans-serif; color: #222 }' || char(13, 10) ||
  'a { color: #1f4e8c; text-decoration: none }' || char(13, 10) ||
  '.Head { padding: 10px 0; border-bottom: 2px solid #2f4f72 }' || char(13, 10) ||
  '.Head h1 { margin: 0; font-size: 20px }' || char(13, 10) ||
  '.Main { padding: 10px 0; min-height: 400px }' || char(13, 10) ||
  '.Main h2 { font-size: 16px; text-align: center }' || char(13, 10) ||
  '.Info { color: #777; text-align: center }' || char(13, 10) ||
  '.Foot { padding: 8px 0; border-top: 1px solid #c7d0da; color: #777; text-align: center }' || char(13, 10) ||
  '</style>' || char(13, 10) ||
  '</head>' || char(13, 10) ||
  '<body>' || char(13, 10) ||
  '<div class="Head"><h1>{$GetSiteName}</h1>' || char(13, 10) ||
  '<a href="{$GetSiteUrl}">首页</a> | {$GetSpecial} | {$GetFriendLink} | {$GetManageLogin}' || char(13, 10) ||
  '<div>{$GetShortSearch}</div></div>' || char(13, 10) ||
  '<div class="Main">' || char(13, 10) ||
  '<h2>专题汇总</h2>' || char(13, 10) ||
  '{$GetLastChannelSpecialList(20,_blank,40,22,0,·,,1,right,,)}' || char(13, 10) ||
  '</div>' || char(13, 10) ||
  '<div class="Foot">{$GetCopyRight} 站长：{$GetWebmaster}</div>' || char(13, 10) ||
  '</body>' || char(13, 10) ||
  '</html>');
INSERT INTO QW_Template (TemplateID, TemplateName, TemplateType, ChannelID, IsDefault, TemplateFileName, FsoFileName, TemplateContent)
VALUES (106, '专题页默认模板', 6, 0, 1, '/Templates/Topic.htm', '0',
  '<html>' || char(13, 10) ||
  '<head>' || char(13, 10) ||
  '<meta http-equiv="Content-Type" content="text/html; charset=gb2312">' || char(13, 10) ||
  '<title>{$GetSiteTitle}</title>' || char(13, 10) ||
  '<style type="text/css">' || char(13, 10) ||
  'body { margin: 0 auto; width: 960px; font: 12px/1.8 SimSun, "WenQuanYi Zen Hei", sans-serif; color: #222 }' || char(13, 10) ||
  'a { color: #1f4e8c; text-decoration: none }' || char(13, 10) ||
  '.Head { padding: 10px 0; border-bottom: 2px solid #2f4f72 }' || char(13, 10) ||
  '.Head h1 { margin: 0; font-size: 20px }' || char(13, 10) ||
  '.Main { padding: 10px 0; min-height: 400px }' || char(13, 10) ||
  '.Main h2 { font-size: 16px; text-align: center }' || char(13, 10) ||
  '.Info { color: #777; text-align: center }' || char(13, 10) ||
  '.Foot { padding: 8px 0; border-top: 1px solid #c7d0da; color: #777; text-align: center }' || char(13, 10) ||
  '</style>' || char(13, 10) ||
  '</head>' || char(13, 10) ||
  '<body>' || char(13, 10) ||
  '<div class="Head"><h1>{$GetSiteName}</h1>' || char(13, 10) ||
  '<a href="{$GetSiteUrl}">首页</a> | {$GetSpecial} | {$GetFriendLink} | {$GetManageLogin}' || char(13, 10) ||
  '<div>{$GetShortSearch}</div></div>' || char(13, 10) ||
  '<div class="Main">' || char(13, 10) ||
  '{$GetLastSpecialArticle(20,22,0,_blank,40,ID Desc,0,·,,1,right,,)}' || char(13, 10) ||
  '</div>' || char(13, 10) ||
  '<div class="Foot">{$GetCopyRight} 站长：{$GetWebmaster}</div>' || char(13, 10) ||
  '</body>' || char(13, 10) ||
  '</html>');
INSERT INTO QW_Template (TemplateID, TemplateName, TemplateType, ChannelID, IsDefault, TemplateFileName, FsoFileName, TemplateContent)
VALUES (107, '公告内容页默认模板', 7, 0, 1, '/Templates/Announce.htm', '0',
  '<html>' || char(13, 10) ||
  '<head>' || char(13, 10) ||
  '<meta http-equiv="Content-Type" content="text/html; charset=gb2312">' || char(13, 10) ||
  '<title>{$GetAnnounceTitle}</title>' || char(13, 10) ||
  '<style type="text/css">' || char(13, 10) ||
  'body { margin: 0 auto; width: 960px; font: 12px/1.8 SimSun, "WenQuanYi Zen Hei", sans-serif; color: #222 }' || char(13, 10) ||
  'a { color: #1f4e8c; text-decoration: none }' || char(13, 10) ||
  '.Head { padding: 10px 0; border-bottom: 2px solid #2f4f72 }' || char(13, 10) ||
  '.Head h1 { margin: 0; font-size: 20px }' || char(13, 10) ||
  '.Main { padding: 10px 0; min-height: 400px }' || char(13, 10) ||
  '.Main h2 { font-size: 16px; text-align: center }' || char(13, 10) ||
  '.Info { color: #777; text-align: center }' || char(13, 10) ||
  '.Foot { padding: 8px 0; border-top: 1px solid #c7d0da; color: #777; text-align: center }' || char(13, 10) ||
  '</style>' || char(13, 10) ||
  '</head>' || char(13, 10) ||
  '<body>' || char(13, 10) ||
  '<div class="Main">' || char(13, 10) ||
  '<h2>{$GetAnnounceTitle}</h2>' || char(13, 10) ||
  '<div class="Info">{$GetAnnounceAuthor} {$GetAnnounceDate}</div>' || char(13, 10) ||
  '<div>{$GetAnnounceContent}</div>' || char(13, 10) ||
  '</div>' || char(13, 10) ||
  '</body>' || char(13, 10) ||
  '</html>');
INSERT INTO QW_Template (TemplateID, TemplateName, TemplateType, ChannelID, IsDefault, TemplateFileName, FsoFileName, TemplateContent)
VALUES (108, '友情链接页默认模板', 8, 0, 1, '/Templates/FriendLink.htm', '0',
  '<html>' || char(13, 10) ||
  '<head>' || char(13, 10) ||
  '<meta http-equiv="Content-Type" content="text/html; charset=gb2312">' || char(13, 10) ||
  '<title>{$GetSiteTitle}</title>' || char(13, 10) ||
  '<style type="text/css">' || char(13, 10) ||
  'body { margin: 0 auto; width: 960px; font: 12px/1.8 SimSun, "WenQuanYi Zen Hei", sans-serif; color: #222 }' || char(13, 10) ||
  'a { color: #1f4e8c; text-decoration: none }' || char(13, 10) ||
  '.Head { padding: 10px 0; border-bottom: 2px solid #2f4f72 }' || char(13, 10) ||
  '.Head h1 { margin: 0; font-size: 20px }' || char(13, 10) ||
  '.Main { padding: 10px 0; min-height: 400px }' || char(13, 10) ||
  '.Main h2 { font-size: 16px; text-align: center }' || char(13, 10) ||
  '.Info { color: #777; text-align: center }' || char(13, 10) ||
  '.Foot { padding: 8px 0; border-top: 1px solid #c7d0da; color: #777; text-align: center }' || char(13, 10) ||
  '</style>' || char(13, 10) ||
  '</head>' || char(13, 10) ||
  '<body>' || char(13, 10) ||
  '<div class="Head"><h1>{$GetSiteName}</h1>' || char(13, 10) ||
  '<a href="{$GetSiteUrl}">首页</a> | {$GetSpecial} | {$GetFriendLink} | {$GetManageLogin}' || char(13, 10) ||
  '<div>{$GetShortSearch}</div></div>' || char(13, 10) ||
  '<div class="Main">' || char(13, 10) ||
  '<div>{$GetLinkCommonInfo}</div>' || char(13, 10) ||
  '<div>{$GetClassLink}</div>' || char(13, 10) ||
  '<div>{$GetLinkDetail}</div>' || char(13, 10) ||
  '</div>' || char(13, 10) ||
  '<div class="Foot">{$GetCopyRight} 站长：{$GetWebmaster}</div>' || char(13, 10) ||
  '</body>' || char(13, 10) ||
  '</html>');
-- AUTOINCREMENT continues after the largest key given above.
