-- The default home, folder and content templates of the picture and download
-- channels, each with its file in the template folder; written by
-- scripts/default_templates.py. A database that has a template of a type and
-- channel already keeps its own.
INSERT INTO QW_Template (TemplateName, TemplateType, ChannelID, IsDefault, TemplateFileName, FsoFileName, TemplateContent)
SELECT '图片频道首页默认模板', 1, 2, 1, '/Templates/PictureChannel.htm', '0',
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
  '<h2>最新图片</h2>' || char(13, 10) ||
  '{$GetPictureList(0,true,130,90,_blank,0,1,50,20,12,ID Desc,0,,4,,0,·,,1,right)}' || char(13, 10) ||
  '</div>' || char(13, 10) ||
  '<div class="Foot">{$GetCopyRight} 站长：{$GetWebmaster}</div>' || char(13, 10) ||
  '</body>' || char(13, 10) ||
  '</html>'
WHERE NOT EXISTS (SELECT 1 FROM QW_Template WHERE TemplateType = 1 AND ChannelID = 2);
INSERT INTO QW_Template (TemplateName, TemplateType, ChannelID, IsDefault, TemplateFileName, FsoFileName, TemplateContent)
SELECT '图片栏目默认模板', 2, 2, 1, '/Templates/PictureFolder.htm', '0',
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
  '{$GetLastPictureList(12,true,130,90,_blank,1,50,20,ID Desc,4,,0,·,,1,right)}' || char(13, 10) ||
  '</div>' || char(13, 10) ||
  '<div class="Foot">{$GetCopyRight} 站长：{$GetWebmaster}</div>' || char(13, 10) ||
  '</body>' || char(13, 10) ||
  '</html>'
WHERE NOT EXISTS (SELECT 1 FROM QW_Template WHERE TemplateType = 2 AND ChannelID = 2);
INSERT INTO QW_Template (TemplateName, TemplateType, ChannelID, IsDefault, TemplateFileName, FsoFileName, TemplateContent)
SELECT '图片内容页默认模板', 3, 2, 1, '/Templates/PictureContent.htm', '0',
  '<html>' || char(13, 10) ||
  '<head>' || char(13, 10) ||
  '<meta http-equiv="Content-Type" content="text/html; charset=gb2312">' || char(13, 10) ||
  '<title>{$GetPictureTitle}</title>' || char(13, 10) ||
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
  '<h2>{$GetPictureTitle}</h2>' || char(13, 10) ||
  '<div class="Info">作者：{$GetPictureAuthor} 来源：{$GetPictureOrigin} 时间：{$GetPictureDate} 点击：{$GetPictureHits}</div>' || char(13, 10) ||
  '<div style="text-align: center">{$GetPictureByPage}</div>' || char(13, 10) ||
  '<div>{$GetPictureIntro}</div>' || char(13, 10) ||
  '<div>{$GetPrevPicture}<br>{$GetNextPicture}</div>' || char(13, 10) ||
  '</div>' || char(13, 10) ||
  '<div class="Foot">{$GetCopyRight} 站长：{$GetWebmaster}</div>' || char(13, 10) ||
  '</body>' || char(13, 10) ||
  '</html>'
WHERE NOT EXISTS (SELECT 1 FROM QW_Template WHERE TemplateType = 3 AND ChannelID = 2);
INSERT INTO QW_Template (TemplateName, TemplateType, ChannelID, IsDefault, TemplateFileName, FsoFileName, TemplateContent)
SELECT '下载频道首页默认模板', 1, 3, 1, '/Templates/DownChannel.htm', '0',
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
  '<h2>最新下载</h2>' || char(13, 10) ||
  '{$GetDownLoadList(0,true,1,_blank,0,20,22,40,ID Desc,1,1,0,·,0,,,1,right,,)}' || char(13, 10) ||
  '</div>' || char(13, 10) ||
  '<div class="Foot">{$GetCopyRight} 站长：{$GetWebmaster}</div>' || char(13, 10) ||
  '</body>' || char(13, 10) ||
  '</html>'
WHERE NOT EXISTS (SELECT 1 FROM QW_Template WHERE TemplateType = 1 AND ChannelID = 3);
INSERT INTO QW_Template (TemplateName, TemplateType, ChannelID, IsDefault, TemplateFileName, FsoFileName, TemplateContent)
SELECT '下载栏目默认模板', 2, 3, 1, '/Templates/DownFolder.htm', '0',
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
  '{$GetLastDownLoadList(20,22,0,_blank,40,ID Desc,1,1,0,·,,1,right,,)}' || char(13, 10) ||
  '</div>' || char(13, 10) ||
  '<div class="Foot">{$GetCopyRight} 站长：{$GetWebmaster}</div>' || char(13, 10) ||
  '</body>' || char(13, 10) ||
  '</html>'
WHERE NOT EXISTS (SELECT 1 FROM QW_Template WHERE TemplateType = 2 AND ChannelID = 3);
INSERT INTO QW_Template (TemplateName, TemplateType, ChannelID, IsDefault, TemplateFileName, FsoFileName, TemplateContent)
SELECT '下载内容页默认模板', 3, 3, 1, '/Templates/DownContent.htm', '0',
  '<html>' || char(13, 10) ||
  '<head>' || char(13, 10) ||
  '<meta http-equiv="Content-Type" content="text/html; charset=gb2312">' || char(13, 10) ||
  '<title>{$GetDownTitle}</title>' || char(13, 10) ||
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
  '<h2>{$GetDownTitle}</h2>' || char(13, 10) ||
  '<div class="Info">大小：{$GetDownSize} 类别：{$GetDownType} 语言：{$GetDownLanguage} 授权：{$GetDownPower} 平台：{$GetDownSystem} 等级：{$GetDownStar}</div>' || char(13, 10) ||
  '<div class="Info">作者：{$GetDownAuthor} 时间：{$GetDownDate} 下载：{$GetDownHits}</div>' || char(13, 10) ||
  '<div>{$GetDownPhoto}</div>' || char(13, 10) ||
  '<div>{$GetDownIntro}</div>' || char(13, 10) ||
  '<div>下载地址：{$GetDownAddress}</div>' || char(13, 10) ||
  '<div>{$GetPrevDown}<br>{$GetNextDown}</div>' || char(13, 10) ||
  '</div>' || char(13, 10) ||
  '<div class="Foot">{$GetCopyRight} 站长：{$GetWebmaster}</div>' || char(13, 10) ||
  '</body>' || char(13, 10) ||
  '</html>'
WHERE NOT EXISTS (SELECT 1 FROM QW_Template WHERE TemplateType = 3 AND ChannelID = 3);
