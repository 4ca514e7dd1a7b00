-- Site database: tables and the rows a new site comes with.
-- Text columns compare without regard to case. Dates are server local time.

-- Site-wide settings: exactly one row, read column by column by name.
-- The row comes with the database and is only ever updated. ID is the row key the
-- updatable recordset needs, nothing reads it. Folder columns are paths below the
-- installation folder and end with "/". No value may hold a quote.
CREATE TABLE QW_Config (
  ID                      INTEGER PRIMARY KEY,
  WebName                 TEXT COLLATE NOCASE DEFAULT '',
  WebTitle                TEXT COLLATE NOCASE DEFAULT '',
  WebUrl                  TEXT COLLATE NOCASE DEFAULT '',
  InstallDir              TEXT COLLATE NOCASE DEFAULT '/',
  WebLogo                 TEXT COLLATE NOCASE DEFAULT '',
  FsoIndex                TEXT COLLATE NOCASE DEFAULT 'Index.html',
  DefaultUpFilesSize      INTEGER DEFAULT 1024,
  DefaultAllowUpFilesType TEXT COLLATE NOCASE DEFAULT '',
  Webmaster               TEXT COLLATE NOCASE DEFAULT '',
  WebmasterEmail          TEXT COLLATE NOCASE DEFAULT '',
  MailServer              TEXT COLLATE NOCASE DEFAULT '',
  MailUserName            TEXT COLLATE NOCASE DEFAULT '',
  MailUserPass            TEXT COLLATE NOCASE DEFAULT '',
  PublishInfo             TEXT COLLATE NOCASE DEFAULT '0',
  Copyright               TEXT COLLATE NOCASE DEFAULT '',
  AdminDir                TEXT COLLATE NOCASE DEFAULT 'admin/',
  TemplateDir             TEXT COLLATE NOCASE DEFAULT 'Templates/',
  UpFilesDir              TEXT COLLATE NOCASE DEFAULT 'UpFiles/',
  BeyondPicDir            TEXT COLLATE NOCASE DEFAULT 'BeyondPic/',
  JSDir                   TEXT COLLATE NOCASE DEFAULT 'JSFiles/',
  CommonDir               TEXT COLLATE NOCASE DEFAULT 'Common/',
  ArticleDir              TEXT COLLATE NOCASE DEFAULT 'Article/',
  PicDir                  TEXT COLLATE NOCASE DEFAULT 'Picture/',
  DownDir                 TEXT COLLATE NOCASE DEFAULT 'DownLoad/',
  SpecialDir              TEXT COLLATE NOCASE DEFAULT 'Special/',
  SessionTimeout          INTEGER DEFAULT 10,
  MaxPerPage              INTEGER DEFAULT 20,
  DisplayMode             SMALLINT DEFAULT 3,
  FsoObjName              TEXT COLLATE NOCASE DEFAULT 'Scripting.FileSystemObject',
  SaveImgByDate           SMALLINT DEFAULT 1,
  FsoWay                  SMALLINT DEFAULT 0,
  SoftKeyBoardTF          SMALLINT DEFAULT 0,
  ShowDetail              SMALLINT DEFAULT 1,
  NonPowerShowStyle       SMALLINT DEFAULT 0
);
INSERT INTO QW_Config (ID, WebName, WebTitle, WebUrl, InstallDir, WebLogo, FsoIndex, DefaultUpFilesSize, DefaultAllowUpFilesType, Webmaster, WebmasterEmail, MailServer, MailUserName, MailUserPass, PublishInfo, Copyright, AdminDir, TemplateDir, UpFilesDir, BeyondPicDir, JSDir, CommonDir, ArticleDir, PicDir, DownDir, SpecialDir, SessionTimeout, MaxPerPage, DisplayMode, FsoObjName, SaveImgByDate, FsoWay, SoftKeyBoardTF, ShowDetail, NonPowerShowStyle)
VALUES (1, '我的网站', '我的网站', 'http://localhost', '/', '', 'Index.html',
  1024, 'gif|jpg|jpeg|png|bmp|swf|rar|zip|txt|doc|xls|pdf', '站长', 'webmaster@localhost', '', '', '',
  '0', 'Copyright &copy; 我的网站 All Rights Reserved',
  'admin/', 'Templates/', 'UpFiles/', 'BeyondPic/', 'JSFiles/', 'Common/',
  'Article/', 'Picture/', 'DownLoad/', 'Special/', 10, 20, 3, 'Scripting.FileSystemObject',
  1, 0, 0, 1, 0);

-- One row per channel: 1 articles, 2 pictures, 3 downloads, 4 shop.
-- The four rows come with the database; only the channel settings page changes them.
-- The five extension lists are separated by "|".
CREATE TABLE QW_Channel (
  ChannelID        INTEGER PRIMARY KEY,
  ChannelName      TEXT COLLATE NOCASE DEFAULT '',
  ChannelStatus    SMALLINT DEFAULT 1,
  ShowChannel      SMALLINT DEFAULT 1,
  CollectTF        SMALLINT DEFAULT 0,
  UpFilesTF        SMALLINT DEFAULT 1,
  UpFilesDir       TEXT COLLATE NOCASE DEFAULT '',
  UpFilesSize      INTEGER DEFAULT 0,
  AllowUpPhotoType TEXT COLLATE NOCASE DEFAULT '',
  AllowUpFlashType TEXT COLLATE NOCASE DEFAULT '',
  AllowUpMediaType TEXT COLLATE NOCASE DEFAULT '',
  AllowUpRealType  TEXT COLLATE NOCASE DEFAULT '',
  AllowUpOtherType TEXT COLLATE NOCASE DEFAULT '',
  VerificCommentTF SMALLINT DEFAULT 1
);
INSERT INTO QW_Channel (ChannelID, ChannelName, ChannelStatus, ShowChannel, CollectTF, UpFilesTF, UpFilesDir, UpFilesSize, AllowUpPhotoType, AllowUpFlashType, AllowUpMediaType, AllowUpRealType, AllowUpOtherType, VerificCommentTF)
VALUES (1, '文章中心', 1, 1, 1, 1, 'UpFiles/Article/', 1024, 'gif|jpg|jpeg|png|bmp', 'swf', 'wmv|wma|asf|avi|mpg|mpeg|mp3', 'rm|rmvb|ra|ram', 'rar|zip|txt|doc|xls|pdf', 1);
INSERT INTO QW_Channel (ChannelID, ChannelName, ChannelStatus, ShowChannel, CollectTF, UpFilesTF, UpFilesDir, UpFilesSize, AllowUpPhotoType, AllowUpFlashType, AllowUpMediaType, AllowUpRealType, AllowUpOtherType, VerificCommentTF)
VALUES (2, '图片中心', 1, 1, 0, 1, 'UpFiles/Picture/', 2048, 'gif|jpg|jpeg|png|bmp', 'swf', 'wmv|wma|asf|avi|mpg|mpeg|mp3', 'rm|rmvb|ra|ram', 'rar|zip', 1);
INSERT INTO QW_Channel (ChannelID, ChannelName, ChannelStatus, ShowChannel, CollectTF, UpFilesTF, UpFilesDir, UpFilesSize, AllowUpPhotoType, AllowUpFlashType, AllowUpMediaType, AllowUpRealType, AllowUpOtherType, VerificCommentTF)
VALUES (3, '下载中心', 1, 1, 0, 1, 'UpFiles/DownLoad/', 20480, 'gif|jpg|jpeg|png|bmp', 'swf', 'wmv|wma|asf|avi|mpg|mpeg|mp3', 'rm|rmvb|ra|ram', 'rar|zip|7z|gz|tgz|txt|doc|xls|pdf|exe|msi', 1);
INSERT INTO QW_Channel (ChannelID, ChannelName, ChannelStatus, ShowChannel, CollectTF, UpFilesTF, UpFilesDir, UpFilesSize, AllowUpPhotoType, AllowUpFlashType, AllowUpMediaType, AllowUpRealType, AllowUpOtherType, VerificCommentTF)
VALUES (4, '商城中心', 0, 1, 0, 1, 'UpFiles/Shop/', 1024, 'gif|jpg|jpeg|png|bmp', 'swf', 'wmv|wma|asf|avi|mpg|mpeg|mp3', 'rm|rmvb|ra|ram', 'rar|zip', 1);

-- Channel folders of every channel in one tree per channel. TN is the parent ID ("0" at
-- the top), TS the IDs from the top folder down to this one each followed by ",", TJ the
-- depth, Folder the directory below the channel directory ending with "/".
-- ID, ChannelID, TN, TS, TJ, Folder, Creater and CreateDate never change once written.
CREATE TABLE QW_Class (
  ID                TEXT COLLATE NOCASE PRIMARY KEY,
  ChannelID         SMALLINT DEFAULT 1,
  FolderName        TEXT COLLATE NOCASE DEFAULT '',
  Folder            TEXT COLLATE NOCASE DEFAULT '',
  TN                TEXT COLLATE NOCASE DEFAULT '0',
  TS                TEXT COLLATE NOCASE DEFAULT '',
  TJ                INTEGER DEFAULT 1,
  Creater           TEXT COLLATE NOCASE DEFAULT '',
  CreateDate        DATETIME DEFAULT (datetime('now','localtime')),
  FolderTemplateID  INTEGER DEFAULT 0,
  TopFlag           SMALLINT DEFAULT 0,
  FolderFsoIndex    TEXT COLLATE NOCASE DEFAULT 'index.html',
  ArticleTemplateID INTEGER DEFAULT 0,
  ArticleFnameType  TEXT COLLATE NOCASE DEFAULT '.html',
  ArticleFsoType    INTEGER DEFAULT 9,
  FolderDomain      TEXT COLLATE NOCASE DEFAULT '',
  FolderOrder       INTEGER DEFAULT 0,
  DelTF             SMALLINT DEFAULT 0,
  OrderID           INTEGER DEFAULT 0
);
CREATE INDEX IX_QW_Class_Channel ON QW_Class (ChannelID, TN);
CREATE INDEX IX_QW_Class_TN ON QW_Class (TN);

-- Console login attempts, appended one per attempt. ResultTF 1 marks a success.
CREATE TABLE QW_Log (
  ID          INTEGER PRIMARY KEY AUTOINCREMENT,
  UserName    TEXT COLLATE NOCASE DEFAULT '',
  ResultTF    SMALLINT DEFAULT 0,
  LoginTime   DATETIME DEFAULT (datetime('now','localtime')),
  LoginIP     TEXT COLLATE NOCASE DEFAULT '',
  LoginOS     TEXT COLLATE NOCASE DEFAULT '',
  ScriptName  TEXT COLLATE NOCASE DEFAULT '',
  Description TEXT COLLATE NOCASE DEFAULT ''
);

-- Thumbnail and watermark settings for uploaded pictures: exactly one row, read as the
-- first row of the table. ID is the row key the updatable recordset needs.
-- Component codes: 0 off, 1 to 4 the image components. A blank text (a single space)
-- in MarkText, MarkPicture or MarkTranspColor means none.
CREATE TABLE QW_Thumb (
  ID              INTEGER PRIMARY KEY,
  ThumbComponent  SMALLINT DEFAULT 0,
  RateTF          SMALLINT DEFAULT 1,
  ThumbWidth      SMALLINT DEFAULT 120,
  ThumbHeight     SMALLINT DEFAULT 90,
  ThumbRate       REAL DEFAULT 0.5,
  MarkComponent   SMALLINT DEFAULT 0,
  MarkType        SMALLINT DEFAULT 1,
  MarkPosition    SMALLINT DEFAULT 5,
  MarkText        TEXT COLLATE NOCASE DEFAULT ' ',
  MarkFontSize    SMALLINT DEFAULT 12,
  MarkFontColor   TEXT COLLATE NOCASE DEFAULT '#FFFFFF',
  MarkFontName    TEXT COLLATE NOCASE DEFAULT '宋体',
  MarkFontBond    SMALLINT DEFAULT 0,
  MarkPicture     TEXT COLLATE NOCASE DEFAULT ' ',
  MarkOpacity     REAL DEFAULT 0.5,
  MarkTranspColor TEXT COLLATE NOCASE DEFAULT ' ',
  MarkWidth       SMALLINT DEFAULT 0,
  MarkHeight      SMALLINT DEFAULT 0
);
INSERT INTO QW_Thumb (ID, ThumbComponent, RateTF, ThumbWidth, ThumbHeight, ThumbRate, MarkComponent, MarkType, MarkPosition, MarkText, MarkFontSize, MarkFontColor, MarkFontName, MarkFontBond, MarkPicture, MarkOpacity, MarkTranspColor, MarkWidth, MarkHeight)
VALUES (1, 0, 1, 120, 90, 0.5, 0, 1, 5, ' ', 12, '#FFFFFF', '宋体', 0, ' ', 0.5, ' ', 0, 0);

-- Articles of the article channel. NewsID is the item key the pages use, Tid the folder
-- (a QW_Class ID of channel 1). SpecialID is the one special topic, "0" or empty for none.
-- JSID lists the free snippets holding the article, each snippet ID followed by ",".
-- OrderID is 1 on every row (folders carry 0), DelTF stays 0.
CREATE TABLE QW_Article (
  ID             INTEGER PRIMARY KEY AUTOINCREMENT,
  NewsID         TEXT COLLATE NOCASE DEFAULT '',
  Tid            TEXT COLLATE NOCASE DEFAULT '',
  Title          TEXT COLLATE NOCASE DEFAULT '',
  TitleType      TEXT COLLATE NOCASE DEFAULT '',
  TitleFontColor TEXT COLLATE NOCASE DEFAULT '',
  TitleFontType  TEXT COLLATE NOCASE DEFAULT '',
  SubTitle       TEXT COLLATE NOCASE DEFAULT '',
  ArticleContent TEXT COLLATE NOCASE DEFAULT '',
  Changes        SMALLINT DEFAULT 0,
  PicNews        SMALLINT DEFAULT 0,
  PicUrl         TEXT COLLATE NOCASE DEFAULT '',
  Recommend      SMALLINT DEFAULT 0,
  Rolls          SMALLINT DEFAULT 0,
  Strip          SMALLINT DEFAULT 0,
  Popular        SMALLINT DEFAULT 0,
  Verific        SMALLINT DEFAULT 0,
  Slide          SMALLINT DEFAULT 0,
  Comment        SMALLINT DEFAULT 0,
  ShowComment    SMALLINT DEFAULT 0,
  BeyondSavePic  SMALLINT DEFAULT 0,
  SpecialID      TEXT COLLATE NOCASE DEFAULT '0',
  KeyWords       TEXT COLLATE NOCASE DEFAULT '',
  Author         TEXT COLLATE NOCASE DEFAULT '',
  Origin         TEXT COLLATE NOCASE DEFAULT '',
  Editor         TEXT COLLATE NOCASE DEFAULT '',
  AddDate        DATETIME DEFAULT (datetime('now','localtime')),
  Rank           TEXT COLLATE NOCASE DEFAULT '',
  TemplateID     INTEGER DEFAULT 0,
  Hits           INTEGER DEFAULT 0,
  ArticleFsoType INTEGER DEFAULT 1,
  Fname          TEXT COLLATE NOCASE DEFAULT '',
  ArticleInput   TEXT COLLATE NOCASE DEFAULT '',
  RefreshTF      SMALLINT DEFAULT 0,
  DelTF          SMALLINT DEFAULT 0,
  OrderID        INTEGER DEFAULT 1,
  JSID           TEXT COLLATE NOCASE DEFAULT ''
);
CREATE INDEX IX_QW_Article_NewsID ON QW_Article (NewsID);
CREATE INDEX IX_QW_Article_Tid ON QW_Article (Tid);
CREATE INDEX IX_QW_Article_SpecialID ON QW_Article (SpecialID);

-- Picture groups of the picture channel. PicID is the item key, Tid the folder (channel 2).
-- PicUrls holds "name|address" entries joined by "|||".
-- OrderID is 1 on every row (folders carry 0), DelTF stays 0.
CREATE TABLE QW_Photo (
  ID             INTEGER PRIMARY KEY AUTOINCREMENT,
  PicID          TEXT COLLATE NOCASE DEFAULT '',
  Tid            TEXT COLLATE NOCASE DEFAULT '',
  Title          TEXT COLLATE NOCASE DEFAULT '',
  PhotoUrl       TEXT COLLATE NOCASE DEFAULT '',
  PicUrls        TEXT COLLATE NOCASE DEFAULT '',
  PictureContent TEXT COLLATE NOCASE DEFAULT '',
  Recommend      SMALLINT DEFAULT 0,
  Rolls          SMALLINT DEFAULT 0,
  Strip          SMALLINT DEFAULT 0,
  Popular        SMALLINT DEFAULT 0,
  Verific        SMALLINT DEFAULT 0,
  Comment        SMALLINT DEFAULT 0,
  Slide          SMALLINT DEFAULT 0,
  BeyondSavePic  SMALLINT DEFAULT 0,
  KeyWords       TEXT COLLATE NOCASE DEFAULT '',
  Author         TEXT COLLATE NOCASE DEFAULT '',
  Origin         TEXT COLLATE NOCASE DEFAULT '',
  AddDate        DATETIME DEFAULT (datetime('now','localtime')),
  Rank           TEXT COLLATE NOCASE DEFAULT '',
  TemplateID     INTEGER DEFAULT 0,
  Hits           INTEGER DEFAULT 0,
  HitsByDay      INTEGER DEFAULT 0,
  HitsByWeek     INTEGER DEFAULT 0,
  HitsByMonth    INTEGER DEFAULT 0,
  PictureFsoType INTEGER DEFAULT 1,
  Fname          TEXT COLLATE NOCASE DEFAULT '',
  PictureInput   TEXT COLLATE NOCASE DEFAULT '',
  RefreshTF      SMALLINT DEFAULT 0,
  DelTF          SMALLINT DEFAULT 0,
  OrderID        INTEGER DEFAULT 1
);
CREATE INDEX IX_QW_Photo_PicID ON QW_Photo (PicID);
CREATE INDEX IX_QW_Photo_Tid ON QW_Photo (Tid);

-- Download items of the download channel. DownID is the item key, Tid the folder (channel 3).
-- FlagUrl 0: DownUrls holds "name|address" entries joined by "|||"; 1: one path that is
-- appended to every visible mirror server. DownSize ends with its unit, KB or MB.
-- OrderID is 1 on every row (folders carry 0), DelTF stays 0.
CREATE TABLE QW_DownLoad (
  ID           INTEGER PRIMARY KEY AUTOINCREMENT,
  DownID       TEXT COLLATE NOCASE DEFAULT '',
  Title        TEXT COLLATE NOCASE DEFAULT '',
  DownVersion  TEXT COLLATE NOCASE DEFAULT '',
  DownLB       TEXT COLLATE NOCASE DEFAULT '',
  DownYY       TEXT COLLATE NOCASE DEFAULT '',
  DownSQ       TEXT COLLATE NOCASE DEFAULT '',
  DownPT       TEXT COLLATE NOCASE DEFAULT '',
  DownSize     TEXT COLLATE NOCASE DEFAULT '',
  YSDZ         TEXT COLLATE NOCASE DEFAULT '',
  ZCDZ         TEXT COLLATE NOCASE DEFAULT '',
  JYMM         TEXT COLLATE NOCASE DEFAULT '',
  PhotoUrl     TEXT COLLATE NOCASE DEFAULT '',
  BigPhoto     TEXT COLLATE NOCASE DEFAULT '',
  DownContent  TEXT COLLATE NOCASE DEFAULT '',
  FlagUrl      SMALLINT DEFAULT 0,
  DownUrls     TEXT COLLATE NOCASE DEFAULT '',
  Recommend    SMALLINT DEFAULT 0,
  Popular      SMALLINT DEFAULT 0,
  Verific      SMALLINT DEFAULT 0,
  Comment      SMALLINT DEFAULT 0,
  Tid          TEXT COLLATE NOCASE DEFAULT '',
  KeyWords     TEXT COLLATE NOCASE DEFAULT '',
  Author       TEXT COLLATE NOCASE DEFAULT '',
  Origin       TEXT COLLATE NOCASE DEFAULT '',
  AddDate      DATETIME DEFAULT (datetime('now','localtime')),
  Rank         TEXT COLLATE NOCASE DEFAULT '',
  TemplateID   INTEGER DEFAULT 0,
  Hits         INTEGER DEFAULT 0,
  HitsByDay    INTEGER DEFAULT 0,
  HitsByWeek   INTEGER DEFAULT 0,
  HitsByMonth  INTEGER DEFAULT 0,
  DownFsoType  INTEGER DEFAULT 1,
  Fname        TEXT COLLATE NOCASE DEFAULT '',
  DownInput    TEXT COLLATE NOCASE DEFAULT '',
  RefreshTF    SMALLINT DEFAULT 0,
  DelTF        SMALLINT DEFAULT 0,
  OrderID      INTEGER DEFAULT 1,
  LastHitsTime DATETIME
);
CREATE INDEX IX_QW_DownLoad_DownID ON QW_DownLoad (DownID);
CREATE INDEX IX_QW_DownLoad_Tid ON QW_DownLoad (Tid);

-- Special topics: named collections of articles, each under one top-level folder.
-- An article joins a topic through its SpecialID. SpecialEName is the folder name of
-- the topic page below the specials folder and never changes.
CREATE TABLE QW_Special (
  ID              TEXT COLLATE NOCASE PRIMARY KEY,
  ChannelID       SMALLINT DEFAULT 1,
  FolderID        TEXT COLLATE NOCASE DEFAULT '',
  SpecialName     TEXT COLLATE NOCASE DEFAULT '',
  SpecialEName    TEXT COLLATE NOCASE DEFAULT '',
  TemplateID      INTEGER DEFAULT 0,
  FsoSpecialIndex TEXT COLLATE NOCASE DEFAULT 'Index.html',
  SpecialAddDate  DATETIME DEFAULT (datetime('now','localtime')),
  SpecialNote     TEXT COLLATE NOCASE DEFAULT '',
  Creater         TEXT COLLATE NOCASE DEFAULT ''
);
CREATE INDEX IX_QW_Special_FolderID ON QW_Special (FolderID);

-- Page templates. The file named by TemplateFileName is authoritative, TemplateContent
-- its stand-by copy. TemplateType 0 to 9, ChannelID 1 to 3 for types 1 to 3 else 0,
-- IsDefault 1 on the default of its scope. FsoFileName is "0" except for type 9.
CREATE TABLE QW_Template (
  TemplateID       INTEGER PRIMARY KEY AUTOINCREMENT,
  TemplateName     TEXT COLLATE NOCASE DEFAULT '',
  TemplateType     SMALLINT DEFAULT 0,
  ChannelID        SMALLINT DEFAULT 0,
  IsDefault        SMALLINT DEFAULT 0,
  TemplateFileName TEXT COLLATE NOCASE DEFAULT '',
  FsoFileName      TEXT COLLATE NOCASE DEFAULT '0',
  TemplateContent  TEXT COLLATE NOCASE DEFAULT '',
  AddDate          DATETIME DEFAULT (datetime('now','localtime')),
  LastModifyTime   DATETIME
);
CREATE INDEX IX_QW_Template_Type ON QW_Template (TemplateType, ChannelID);

-- Folders of labels (FolderType 0 function, 1 free) and snippets (2 system, 3 free).
-- ParentID is "0" at the top, TS the chain of IDs down to the folder, each followed by ",".
-- OrderID is 0 on every folder so the browsers list folders before their contents.
CREATE TABLE QW_LabelFolder (
  ID          TEXT COLLATE NOCASE PRIMARY KEY,
  FolderName  TEXT COLLATE NOCASE DEFAULT '',
  Description TEXT COLLATE NOCASE DEFAULT '',
  ParentID    TEXT COLLATE NOCASE DEFAULT '0',
  FolderType  SMALLINT DEFAULT 0,
  TS          TEXT COLLATE NOCASE DEFAULT '',
  AddDate     DATETIME DEFAULT (datetime('now','localtime')),
  OrderID     INTEGER DEFAULT 0
);
CREATE INDEX IX_QW_LabelFolder_Parent ON QW_LabelFolder (FolderType, ParentID);

-- Script snippets. JSName is the call text "{JS_name}" templates write, JSFileName the
-- generated file in the snippet folder. JSType 0 system, 1 free. FolderID is a label
-- folder of type JSType + 2 or "0". OrderID is never 0 (0 marks a folder in the browser).
CREATE TABLE QW_JSFile (
  JSID        TEXT COLLATE NOCASE PRIMARY KEY,
  JSName      TEXT COLLATE NOCASE DEFAULT '',
  JSFileName  TEXT COLLATE NOCASE DEFAULT '',
  JSType      SMALLINT DEFAULT 0,
  JSConfig    TEXT COLLATE NOCASE DEFAULT '',
  FolderID    TEXT COLLATE NOCASE DEFAULT '0',
  Description TEXT COLLATE NOCASE DEFAULT '',
  AddDate     DATETIME DEFAULT (datetime('now','localtime')),
  OrderID     INTEGER DEFAULT 1
);
CREATE INDEX IX_QW_JSFile_Folder ON QW_JSFile (JSType, FolderID);

-- Inner-link dictionary: each enabled Title found in stored content becomes a link to Url,
-- opened in the window OpenType (empty for none). OpenTF 1 enabled, 0 kept but unused.
CREATE TABLE QW_InnerLink (
  ID       INTEGER PRIMARY KEY AUTOINCREMENT,
  Title    TEXT COLLATE NOCASE DEFAULT '',
  Url      TEXT COLLATE NOCASE DEFAULT '',
  OpenType TEXT COLLATE NOCASE DEFAULT '',
  OpenTF   SMALLINT DEFAULT 1,
  AddDate  DATETIME DEFAULT (datetime('now','localtime'))
);

-- Administrator groups; the group holds the rights. PowerList holds module keys,
-- permission codes and folder IDs as plain substrings. The channel rights ArticlePower,
-- PicturePower and DownLoadPower are 0 none, 1 all, 2 by the codes in PowerList.
-- The default group (SuperTF 1) comes with the database and is never edited or deleted.
CREATE TABLE QW_AdminGroup (
  GroupID       INTEGER PRIMARY KEY AUTOINCREMENT,
  GroupName     TEXT COLLATE NOCASE DEFAULT '',
  Description   TEXT COLLATE NOCASE DEFAULT '',
  AddDate       DATETIME DEFAULT (datetime('now','localtime')),
  PowerList     TEXT COLLATE NOCASE DEFAULT '0',
  ArticlePower  SMALLINT DEFAULT 0,
  PicturePower  SMALLINT DEFAULT 0,
  DownLoadPower SMALLINT DEFAULT 0,
  SuperTF       SMALLINT DEFAULT 0
);
CREATE UNIQUE INDEX UX_QW_AdminGroup_Name ON QW_AdminGroup (GroupName);
INSERT INTO QW_AdminGroup (GroupName, Description, AddDate, PowerList, ArticlePower, PicturePower, DownLoadPower, SuperTF)
VALUES ('系统管理员组', '系统默认管理员组', datetime('now','localtime'),
  'QWSPPower,QWSystemPower,QWRefreshPower,QWUserAdminPower,QWConventionPower,QWTemplatePower,QWCLPower,QWA10001,QWA10002,QWA10003,QWA10004,QWA10005,QWA10006,QWA10008,QWA10009,QWA10010,QWA10011,QWA10012,QWA10013,QWA10014,QWA10015,QWA10016,QWA10017,QWA10018,QWA20001,QWA20002,QWA20003,QWA20004,QWP10001,QWP10003,QWP10004,QWP10006,QWP10009,QWP10010,QWP10011,QWP10012,QWP10013,QWP10014,QWP10015,QWP10016,QWP10017,QWP10018,QWP20001,QWP20002,QWP20003,QWD10001,QWD10003,QWD10004,QWD10006,QWD10009,QWD10010,QWD10011,QWD10012,QWD10013,QWD10014,QWD10015,QWD10016,QWD10017,QWD10018,QWD20000,QWD20001,QWD20002,QWD20003,QWD20004,QWCL10001,QWCL10002,QWCL10003,QWCL10004,QWCL10005,QWSP10001,QWSP10002,QWSP10003,QWSP10004,QWST10001,QWST10002,QWST10003,QWST10004,QWST10007,QWST10008,QWST10009,QWSTM10001,QWSTM10002,QWSTM10003,QWRF10001,QWRF10002,QWRF10003,QWRF10004,QWRF10006,QWRF10007,QWRF10008,QWUA10001,QWUA10003,QWUA10004,QWUA10005,QWCT10001,QWCT10002,QWCT10003,QWCT10005,QWTL10001,QWTL10002,QWTL10003,QWTL10004,QWTL10005',
  1, 1, 1, 1);

-- Console administrators; each belongs to one group. PassWord holds the 16-digit
-- password digest. The super administrator (SuperTF 1) comes with the database with an
-- unusable password: the installer stores the real digest.
CREATE TABLE QW_Admin (
  AdminID        INTEGER PRIMARY KEY AUTOINCREMENT,
  AddDate        DATETIME DEFAULT (datetime('now','localtime')),
  UserName       TEXT COLLATE NOCASE DEFAULT '',
  GroupID        INTEGER DEFAULT 0,
  PassWord       TEXT COLLATE NOCASE DEFAULT '',
  Locked         SMALLINT DEFAULT 0,
  RealName       TEXT COLLATE NOCASE DEFAULT '',
  Sex            TEXT COLLATE NOCASE DEFAULT '',
  TelPhone       TEXT COLLATE NOCASE DEFAULT '',
  Email          TEXT COLLATE NOCASE DEFAULT '',
  Description    TEXT COLLATE NOCASE DEFAULT '',
  SuperTF        SMALLINT DEFAULT 0,
  LastLoginIP    TEXT COLLATE NOCASE DEFAULT '',
  LastLoginTime  DATETIME,
  LastLogOutTime DATETIME,
  LoginTimes     INTEGER DEFAULT 0
);
CREATE UNIQUE INDEX UX_QW_Admin_UserName ON QW_Admin (UserName);
CREATE INDEX IX_QW_Admin_GroupID ON QW_Admin (GroupID);
INSERT INTO QW_Admin (AddDate, UserName, GroupID, PassWord, Locked, RealName, Sex, TelPhone, Email, Description, SuperTF, LastLoginIP, LastLoginTime, LastLogOutTime, LoginTimes)
SELECT datetime('now','localtime'), 'admin', GroupID, '!', 0, '系统管理员', '', '', '', '系统默认管理员', 1, '', datetime('now','localtime'), datetime('now','localtime'), 0
FROM QW_AdminGroup WHERE SuperTF = 1;
