-- Picture groups: one row per key. PicID is drawn again while taken, and the unique index
-- turns two saves that drew the same key at once into one insert that fails and is retried.
-- The browser lists a folder's groups newest first a page at a time, over an index in that order.
DROP INDEX IX_QW_Photo_PicID;
CREATE UNIQUE INDEX UX_QW_Photo_PicID ON QW_Photo (PicID);
CREATE INDEX IX_QW_Photo_Folder_Date ON QW_Photo (Tid, DelTF, AddDate, ID);
-- The picture channel's default templates (channel home, folder and group pages), so that a new
-- installation can create picture folders and publish groups: one player page per group.
INSERT INTO QW_Template (TemplateName, TemplateType, ChannelID, IsDefault, TemplateFileName, FsoFileName, TemplateContent)
VALUES ('图片频道首页默认模板', 1, 2, 1, '', '0',
  '<html><head><meta http-equiv="Content-Type" content="text/html; charset=gb2312"><title>{$GetSiteTitle}</title></head>' ||
  '<body><h1>{$GetSiteName}</h1><a href="{$GetSiteUrl}">首页</a><div>{$GetCopyRight}</div></body></html>');
INSERT INTO QW_Template (TemplateName, TemplateType, ChannelID, IsDefault, TemplateFileName, FsoFileName, TemplateContent)
VALUES ('图片栏目默认模板', 2, 2, 1, '', '0',
  '<html><head><meta http-equiv="Content-Type" content="text/html; charset=gb2312"><title>{$GetSiteTitle}</title></head>' ||
  '<body><h1>{$GetSiteName}</h1><a href="{$GetSiteUrl}">首页</a><div>{$GetCopyRight}</div></body></html>');
INSERT INTO QW_Template (TemplateName, TemplateType, ChannelID, IsDefault, TemplateFileName, FsoFileName, TemplateContent)
VALUES ('图片内容页默认模板', 3, 2, 1, '', '0',
  '<html><head><meta http-equiv="Content-Type" content="text/html; charset=gb2312"><title>{$GetPictureTitle}</title></head>' ||
  '<body><h1>{$GetSiteName}</h1><a href="{$GetSiteUrl}">首页</a><h2>{$GetPictureTitle}</h2>' ||
  '<div>作者：{$GetPictureAuthor} 来源：{$GetPictureOrigin} 时间：{$GetPictureDate}</div>' ||
  '<div>{$GetPictureByPlayer}</div><div>{$GetPictureIntro}</div><div>{$GetPrevPicture}<br>{$GetNextPicture}</div>' ||
  '<div>{$GetCopyRight}</div></body></html>');
