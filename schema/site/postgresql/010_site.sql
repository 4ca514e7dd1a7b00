-- Site database: tables and the rows a new site comes with.
-- Text columns compare without regard to case. Dates are server local time.

-- Site-wide settings: exactly one row, read column by column by name.
-- The row comes with the database and is only ever updated. ID is the row key the
-- updatable recordset needs, nothing reads it. Folder columns are paths below the
-- installation folder and end with "/". No value may hold a quote.
CREATE TABLE QW_Config (
  ID                      integer PRIMARY KEY,
  WebName                 citext DEFAULT '',
  WebTitle                citext DEFAULT '',
  WebUrl                  citext DEFAULT '',
  InstallDir              citext DEFAULT '/',
  WebLogo                 citext DEFAULT '',
  FsoIndex                citext DEFAULT 'Index.html',
  DefaultUpFilesSize      integer DEFAULT 1024,
  DefaultAllowUpFilesType citext DEFAULT '',
  Webmaster               citext DEFAULT '',
  WebmasterEmail          citext DEFAULT '',
  MailServer              citext DEFAULT '',
  MailUserName            citext DEFAULT '',
  MailUserPass            citext DEFAULT '',
  PublishInfo             citext DEFAULT '0',
  Copyright               citext DEFAULT '',
  AdminDir                citext DEFAULT 'admin/',
  TemplateDir             citext DEFAULT 'Templates/',
  UpFilesDir              citext DEFAULT 'UpFiles/',
  BeyondPicDir            citext DEFAULT 'BeyondPic/',
  JSDir                   citext DEFAULT 'JSFiles/',
  CommonDir               citext DEFAULT 'Common/',
  ArticleDir              citext DEFAULT 'Article/',
  PicDir                  citext DEFAULT 'Picture/',
  DownDir                 citext DEFAULT 'DownLoad/',
  SpecialDir              citext DEFAULT 'Special/',
  SessionTimeout          integer DEFAULT 10,
  MaxPerPage              integer DEFAULT 20,
  DisplayMode             smallint DEFAULT 3,
  FsoObjName              citext DEFAULT 'Scripting.FileSystemObject',
  SaveImgByDate           smallint DEFAULT 1,
  FsoWay                  smallint DEFAULT 0,
  SoftKeyBoardTF          smallint DEFAULT 0,
  ShowDetail              smallint DEFAULT 1,
  NonPowerShowStyle       smallint DEFAULT 0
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
  ChannelID        integer PRIMARY KEY,
  ChannelName      citext DEFAULT '',
  ChannelStatus    smallint DEFAULT 1,
  ShowChannel      smallint DEFAULT 1,
  CollectTF        smallint DEFAULT 0,
  UpFilesTF        smallint DEFAULT 1,
  UpFilesDir       citext DEFAULT '',
  UpFilesSize      integer DEFAULT 0,
  AllowUpPhotoType citext DEFAULT '',
  AllowUpFlashType citext DEFAULT '',
  AllowUpMediaType citext DEFAULT '',
  AllowUpRealType  citext DEFAULT '',
  AllowUpOtherType citext DEFAULT '',
  VerificCommentTF smallint DEFAULT 1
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
  ID                citext PRIMARY KEY,
  ChannelID         smallint DEFAULT 1,
  FolderName        citext DEFAULT '',
  Folder            citext DEFAULT '',
  TN                citext DEFAULT '0',
  TS                citext DEFAULT '',
  TJ                integer DEFAULT 1,
  Creater           citext DEFAULT '',
  CreateDate        timestamp(0) DEFAULT LOCALTIMESTAMP(0),
  FolderTemplateID  integer DEFAULT 0,
  TopFlag           smallint DEFAULT 0,
  FolderFsoIndex    citext DEFAULT 'index.html',
  ArticleTemplateID integer DEFAULT 0,
  ArticleFnameType  citext DEFAULT '.html',
  ArticleFsoType    integer DEFAULT 9,
  FolderDomain      citext DEFAULT '',
  FolderOrder       integer DEFAULT 0,
  DelTF             smallint DEFAULT 0,
  OrderID           integer DEFAULT 0
);
CREATE INDEX IX_QW_Class_Channel ON QW_Class (ChannelID, TN);
CREATE INDEX IX_QW_Class_TN ON QW_Class (TN);

-- Console login attempts, appended one per attempt. ResultTF 1 marks a success.
CREATE TABLE QW_Log (
  ID          integer GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY,
  UserName    citext DEFAULT '',
  ResultTF    smallint DEFAULT 0,
  LoginTime   timestamp(0) DEFAULT LOCALTIMESTAMP(0),
  LoginIP     citext DEFAULT '',
  LoginOS     citext DEFAULT '',
  ScriptName  citext DEFAULT '',
  Description citext DEFAULT ''
);

-- Thumbnail and watermark settings for uploaded pictures: exactly one row, read as the
-- first row of the table. ID is the row key the updatable recordset needs.
-- Component codes: 0 off, 1 to 4 the image components. A blank text (a single space)
-- in MarkText, MarkPicture or MarkTranspColor means none.
CREATE TABLE QW_Thumb (
  ID              integer PRIMARY KEY,
  ThumbComponent  smallint DEFAULT 0,
  RateTF          smallint DEFAULT 1,
  ThumbWidth      smallint DEFAULT 120,
  ThumbHeight     smallint DEFAULT 90,
  ThumbRate       real DEFAULT 0.5,
  MarkComponent   smallint DEFAULT 0,
  MarkType        smallint DEFAULT 1,
  MarkPosition    smallint DEFAULT 5,
  MarkText        citext DEFAULT ' ',
  MarkFontSize    smallint DEFAULT 12,
  MarkFontColor   citext DEFAULT '#FFFFFF',
  MarkFontName    citext DEFAULT '宋体',
  MarkFontBond    smallint DEFAULT 0,
  MarkPicture     citext DEFAULT ' ',
  MarkOpacity     real DEFAULT 0.5,
  MarkTranspColor citext DEFAULT ' ',
  MarkWidth       smallint DEFAULT 0,
  MarkHeight      smallint DEFAULT 0
);
INSERT INTO QW_Thumb (ID, ThumbComponent, RateTF, ThumbWidth, ThumbHeight, ThumbRate, MarkComponent, MarkType, MarkPosition, MarkText, MarkFontSize, MarkFontColor, MarkFontName, MarkFontBond, MarkPicture, MarkOpacity, MarkTranspColor, MarkWidth, MarkHeight)
VALUES (1, 0, 1, 120, 90, 0.5, 0, 1, 5, ' ', 12, '#FFFFFF', '宋体', 0, ' ', 0.5, ' ', 0, 0);

-- Articles of the article channel. NewsID is the item key the pages use, Tid the folder
-- (a QW_Class ID of channel 1). SpecialID is the one special topic, "0" or empty for none.
-- JSID lists the free snippets holding the article, each snippet ID followed by ",".
-- OrderID is 1 on every row (folders carry 0), DelTF stays 0.
CREATE TABLE QW_Article (
  ID             integer GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY,
  NewsID         citext DEFAULT '',
  Tid            citext DEFAULT '',
  Title          citext DEFAULT '',
  TitleType      citext DEFAULT '',
  TitleFontColor citext DEFAULT '',
  TitleFontType  citext DEFAULT '',
  SubTitle       citext DEFAULT '',
  ArticleContent citext DEFAULT '',
  Changes        smallint DEFAULT 0,
  PicNews        smallint DEFAULT 0,
  PicUrl         citext DEFAULT '',
  Recommend      smallint DEFAULT 0,
  Rolls          smallint DEFAULT 0,
  Strip          smallint DEFAULT 0,
  Popular        smallint DEFAULT 0,
  Verific        smallint DEFAULT 0,
  Slide          smallint DEFAULT 0,
  Comment        smallint DEFAULT 0,
  ShowComment    smallint DEFAULT 0,
  BeyondSavePic  smallint DEFAULT 0,
  SpecialID      citext DEFAULT '0',
  KeyWords       citext DEFAULT '',
  Author         citext DEFAULT '',
  Origin         citext DEFAULT '',
  Editor         citext DEFAULT '',
  AddDate        timestamp(0) DEFAULT LOCALTIMESTAMP(0),
  Rank           citext DEFAULT '',
  TemplateID     integer DEFAULT 0,
  Hits           integer DEFAULT 0,
  ArticleFsoType integer DEFAULT 1,
  Fname          citext DEFAULT '',
  ArticleInput   citext DEFAULT '',
  RefreshTF      smallint DEFAULT 0,
  DelTF          smallint DEFAULT 0,
  OrderID        integer DEFAULT 1,
  JSID           citext DEFAULT ''
);
CREATE INDEX IX_QW_Article_NewsID ON QW_Article (NewsID);
CREATE INDEX IX_QW_Article_Tid ON QW_Article (Tid);
CREATE INDEX IX_QW_Article_SpecialID ON QW_Article (SpecialID);

-- Picture groups of the picture channel. PicID is the item key, Tid the folder (channel 2).
-- PicUrls holds "name|address" entries joined by "|||".
-- OrderID is 1 on every row (folders carry 0), DelTF stays 0.
CREATE TABLE QW_Photo (
  ID             integer GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY,
  PicID          citext DEFAULT '',
  Tid            citext DEFAULT '',
  Title          citext DEFAULT '',
  PhotoUrl       citext DEFAULT '',
  PicUrls        citext DEFAULT '',
  PictureContent citext DEFAULT '',
  Recommend      smallint DEFAULT 0,
  Rolls          smallint DEFAULT 0,
  Strip          smallint DEFAULT 0,
  Popular        smallint DEFAULT 0,
  Verific        smallint DEFAULT 0,
  Comment        smallint DEFAULT 0,
  Slide          smallint DEFAULT 0,
  BeyondSavePic  smallint DEFAULT 0,
  KeyWords       citext DEFAULT '',
  Author         citext DEFAULT '',
  Origin         citext DEFAULT '',
  AddDate        timestamp(0) DEFAULT LOCALTIMESTAMP(0),
  Rank           citext DEFAULT '',
  TemplateID     integer DEFAULT 0,
  Hits           integer DEFAULT 0,
  HitsByDay      integer DEFAULT 0,
  HitsByWeek     integer DEFAULT 0,
  HitsByMonth    integer DEFAULT 0,
  PictureFsoType integer DEFAULT 1,
  Fname          citext DEFAULT '',
  PictureInput   citext DEFAULT '',
  RefreshTF      smallint DEFAULT 0,
  DelTF          smallint DEFAULT 0,
  OrderID        integer DEFAULT 1
);
CREATE INDEX IX_QW_Photo_PicID ON QW_Photo (PicID);
CREATE INDEX IX_QW_Photo_Tid ON QW_Photo (Tid);

-- Download items of the download channel. DownID is the item key, Tid the folder (channel 3).
-- FlagUrl 0: DownUrls holds "name|address" entries joined by "|||"; 1: one path that is
-- appended to every visible mirror server. DownSize ends with its unit, KB or MB.
-- OrderID is 1 on every row (folders carry 0), DelTF stays 0.
CREATE TABLE QW_DownLoad (
  ID           integer GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY,
  DownID       citext DEFAULT '',
  Title        citext DEFAULT '',
  DownVersion  citext DEFAULT '',
  DownLB       citext DEFAULT '',
  DownYY       citext DEFAULT '',
  DownSQ       citext DEFAULT '',
  DownPT       citext DEFAULT '',
  DownSize     citext DEFAULT '',
  YSDZ         citext DEFAULT '',
  ZCDZ         citext DEFAULT '',
  JYMM         citext DEFAULT '',
  PhotoUrl     citext DEFAULT '',
  BigPhoto     citext DEFAULT '',
  DownContent  citext DEFAULT '',
  FlagUrl      smallint DEFAULT 0,
  DownUrls     citext DEFAULT '',
  Recommend    smallint DEFAULT 0,
  Popular      smallint DEFAULT 0,
  Verific      smallint DEFAULT 0,
  Comment      smallint DEFAULT 0,
  Tid          citext DEFAULT '',
  KeyWords     citext DEFAULT '',
  Author       citext DEFAULT '',
  Origin       citext DEFAULT '',
  AddDate      timestamp(0) DEFAULT LOCALTIMESTAMP(0),
  Rank         citext DEFAULT '',
  TemplateID   integer DEFAULT 0,
  Hits         integer DEFAULT 0,
  HitsByDay    integer DEFAULT 0,
  HitsByWeek   integer DEFAULT 0,
  HitsByMonth  integer DEFAULT 0,
  DownFsoType  integer DEFAULT 1,
  Fname        citext DEFAULT '',
  DownInput    citext DEFAULT '',
  RefreshTF    smallint DEFAULT 0,
  DelTF        smallint DEFAULT 0,
  OrderID      integer DEFAULT 1,
  LastHitsTime timestamp(0)
);
CREATE INDEX IX_QW_DownLoad_DownID ON QW_DownLoad (DownID);
CREATE INDEX IX_QW_DownLoad_Tid ON QW_DownLoad (Tid);

-- Special topics: named collections of articles, each under one top-level folder.
-- An article joins a topic through its SpecialID. SpecialEName is the folder name of
-- the topic page below the specials folder and never changes.
CREATE TABLE QW_Special (
  ID              citext PRIMARY KEY,
  ChannelID       smallint DEFAULT 1,
  FolderID        citext DEFAULT '',
  SpecialName     citext DEFAULT '',
  SpecialEName    citext DEFAULT '',
  TemplateID      integer DEFAULT 0,
  FsoSpecialIndex citext DEFAULT 'Index.html',
  SpecialAddDate  timestamp(0) DEFAULT LOCALTIMESTAMP(0),
  SpecialNote     citext DEFAULT '',
  Creater         citext DEFAULT ''
);
CREATE INDEX IX_QW_Special_FolderID ON QW_Special (FolderID);

-- Page templates. The file named by TemplateFileName is authoritative, TemplateContent
-- its stand-by copy. TemplateType 0 to 9, ChannelID 1 to 3 for types 1 to 3 else 0,
-- IsDefault 1 on the default of its scope. FsoFileName is "0" except for type 9.
CREATE TABLE QW_Template (
  TemplateID       integer GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY,
  TemplateName     citext DEFAULT '',
  TemplateType     smallint DEFAULT 0,
  ChannelID        smallint DEFAULT 0,
  IsDefault        smallint DEFAULT 0,
  TemplateFileName citext DEFAULT '',
  FsoFileName      citext DEFAULT '0',
  TemplateContent  citext DEFAULT '',
  AddDate          timestamp(0) DEFAULT LOCALTIMESTAMP(0),
  LastModifyTime   timestamp(0)
);
CREATE INDEX IX_QW_Template_Type ON QW_Template (TemplateType, ChannelID);

-- Folders of labels (FolderType 0 function, 1 free) and snippets (2 system, 3 free).
-- ParentID is "0" at the top, TS the chain of IDs down to the folder, each followed by ",".
-- OrderID is 0 on every folder so the browsers list folders before their contents.
CREATE TABLE QW_LabelFolder (
  ID          citext PRIMARY KEY,
  FolderName  citext DEFAULT '',
  Description citext DEFAULT '',
  ParentID    citext DEFAULT '0',
  FolderType  smallint DEFAULT 0,
  TS          citext DEFAULT '',
  AddDate     timestamp(0) DEFAULT LOCALTIMESTAMP(0),
  OrderID     integer DEFAULT 0
);
CREATE INDEX IX_QW_LabelFolder_Parent ON QW_LabelFolder (FolderType, ParentID);

-- Script snippets. JSName is the call text "{JS_name}" templates write, JSFileName the
-- generated file in the snippet folder. JSType 0 system, 1 free. FolderID is a label
-- folder of type JSType + 2 or "0". OrderID is never 0 (0 marks a folder in the browser).
CREATE TABLE QW_JSFile (
  JSID        citext PRIMARY KEY,
  JSName      citext DEFAULT '',
  JSFileName  citext DEFAULT '',
  JSType      smallint DEFAULT 0,
  JSConfig    citext DEFAULT '',
  FolderID    citext DEFAULT '0',
  Description citext DEFAULT '',
  AddDate     timestamp(0) DEFAULT LOCALTIMESTAMP(0),
  OrderID     integer DEFAULT 1
);
CREATE INDEX IX_QW_JSFile_Folder ON QW_JSFile (JSType, FolderID);

-- Inner-link dictionary: each enabled Title found in stored content becomes a link to Url,
-- opened in the window OpenType (empty for none). OpenTF 1 enabled, 0 kept but unused.
CREATE TABLE QW_InnerLink (
  ID       integer GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY,
  Title    citext DEFAULT '',
  Url      citext DEFAULT '',
  OpenType citext DEFAULT '',
  OpenTF   smallint DEFAULT 1,
  AddDate  timestamp(0) DEFAULT LOCALTIMESTAMP(0)
);

-- Administrator groups; the group holds the rights. PowerList holds module keys,
-- permission codes and folder IDs as plain substrings. The channel rights ArticlePower,
-- PicturePower and DownLoadPower are 0 none, 1 all, 2 by the codes in PowerList.
-- The default group (SuperTF 1) comes with the database and is never edited or deleted.
CREATE TABLE QW_AdminGroup (
  GroupID       integer GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY,
  GroupName     citext DEFAULT '',
  Description   citext DEFAULT '',
  AddDate       timestamp(0) DEFAULT LOCALTIMESTAMP(0),
  PowerList     citext DEFAULT '0',
  ArticlePower  smallint DEFAULT 0,
  PicturePower  smallint DEFAULT 0,
  DownLoadPower smallint DEFAULT 0,
  SuperTF       smallint DEFAULT 0
);
CREATE UNIQUE INDEX UX_QW_AdminGroup_Name ON QW_AdminGroup (GroupName);
INSERT INTO QW_AdminGroup (GroupName, Description, AddDate, PowerList, ArticlePower, PicturePower, DownLoadPower, SuperTF)
VALUES ('系统管理员组', '系统默认管理员组', LOCALTIMESTAMP(0),
  'QWSPPower,QWSystemPower,QWRefreshPower,QWUserAdminPower,QWConventionPower,QWTemplatePower,QWCLPower,QWA10001,QWA10002,QWA10003,QWA10004,QWA10005,QWA10006,QWA10008,QWA10009,QWA10010,QWA10011,QWA10012,QWA10013,QWA10014,QWA10015,QWA10016,QWA10017,QWA10018,QWA20001,QWA20002,QWA20003,QWA20004,QWP10001,QWP10003,QWP10004,QWP10006,QWP10009,QWP10010,QWP10011,QWP10012,QWP10013,QWP10014,QWP10015,QWP10016,QWP10017,QWP10018,QWP20001,QWP20002,QWP20003,QWD10001,QWD10003,QWD10004,QWD10006,QWD10009,QWD10010,QWD10011,QWD10012,QWD10013,QWD10014,QWD10015,QWD10016,QWD10017,QWD10018,QWD20000,QWD20001,QWD20002,QWD20003,QWD20004,QWCL10001,QWCL10002,QWCL10003,QWCL10004,QWCL10005,QWSP10001,QWSP10002,QWSP10003,QWSP10004,QWST10001,QWST10002,QWST10003,QWST10004,QWST10007,QWST10008,QWST10009,QWSTM10001,QWSTM10002,QWSTM10003,QWRF10001,QWRF10002,QWRF10003,QWRF10004,QWRF10006,QWRF10007,QWRF10008,QWUA10001,QWUA10003,QWUA10004,QWUA10005,QWCT10001,QWCT10002,QWCT10003,QWCT10005,QWTL10001,QWTL10002,QWTL10003,QWTL10004,QWTL10005',
  1, 1, 1, 1);

-- Console administrators; each belongs to one group. PassWord holds the 16-digit
-- password digest. The super administrator (SuperTF 1) comes with the database with an
-- unusable password: the installer stores the real digest.
CREATE TABLE QW_Admin (
  AdminID        integer GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY,
  AddDate        timestamp(0) DEFAULT LOCALTIMESTAMP(0),
  UserName       citext DEFAULT '',
  GroupID        integer DEFAULT 0,
  PassWord       citext DEFAULT '',
  Locked         smallint DEFAULT 0,
  RealName       citext DEFAULT '',
  Sex            citext DEFAULT '',
  TelPhone       citext DEFAULT '',
  Email          citext DEFAULT '',
  Description    citext DEFAULT '',
  SuperTF        smallint DEFAULT 0,
  LastLoginIP    citext DEFAULT '',
  LastLoginTime  timestamp(0),
  LastLogOutTime timestamp(0),
  LoginTimes     integer DEFAULT 0
);
CREATE UNIQUE INDEX UX_QW_Admin_UserName ON QW_Admin (UserName);
CREATE INDEX IX_QW_Admin_GroupID ON QW_Admin (GroupID);
INSERT INTO QW_Admin (AddDate, UserName, GroupID, PassWord, Locked, RealName, Sex, TelPhone, Email, Description, SuperTF, LastLoginIP, LastLoginTime, LastLogOutTime, LoginTimes)
SELECT LOCALTIMESTAMP(0), 'admin', GroupID, '!', 0, '系统管理员', '', '', '', '系统默认管理员', 1, '', LOCALTIMESTAMP(0), LOCALTIMESTAMP(0), 0
FROM QW_AdminGroup WHERE SuperTF = 1;
