-- The collector's tables.
--
-- QW_CollectItem: one collection item. The runs read a row by column
-- position, so the order of its 94 columns is part of the format: never
-- insert a column, add new ones after Script_Td. LoginPass holds the source
-- site's login parameter sealed (the host's secret box), opened only to send it.
-- QW_Filters: one text filter (11 columns, read by position too).
-- QW_History: one attempt of a run to collect one article address; an
-- address with a row is not collected again.
-- QW_NewsList: the steady run's article queue; the key keeps queue order.
-- QW_Article: collected articles waiting for review and import; the site's
-- columns, with a unique NewsID.

CREATE TABLE QW_CollectItem (
  ItemID         INTEGER PRIMARY KEY AUTOINCREMENT,
  ItemName       TEXT COLLATE NOCASE,
  ChannelID      INTEGER DEFAULT 1,
  ChannelDir     TEXT COLLATE NOCASE,
  ClassID        TEXT COLLATE NOCASE,
  SpecialID      TEXT COLLATE NOCASE DEFAULT '0',
  WebName        TEXT COLLATE NOCASE,
  WebUrl         TEXT COLLATE NOCASE,
  ItemDemo       TEXT COLLATE NOCASE,
  LoginType      INTEGER DEFAULT 0,
  LoginUrl       TEXT COLLATE NOCASE,
  LoginPostUrl   TEXT COLLATE NOCASE,
  LoginUser      TEXT COLLATE NOCASE,
  LoginPass      TEXT COLLATE NOCASE,
  LoginFalse     TEXT COLLATE NOCASE,
  ListStr        TEXT COLLATE NOCASE,
  LsString       TEXT COLLATE NOCASE,
  LoString       TEXT COLLATE NOCASE,
  ListPaingType  INTEGER DEFAULT 0,
  LPsString      TEXT COLLATE NOCASE,
  LPoString      TEXT COLLATE NOCASE,
  ListPaingStr1  TEXT COLLATE NOCASE,
  ListPaingStr2  TEXT COLLATE NOCASE,
  ListPaingID1   INTEGER,
  ListPaingID2   INTEGER,
  ListPaingStr3  TEXT COLLATE NOCASE,
  HsString       TEXT COLLATE NOCASE,
  HoString       TEXT COLLATE NOCASE,
  HttpUrlType    INTEGER DEFAULT 0,
  HttpUrlStr     TEXT COLLATE NOCASE,
  TsString       TEXT COLLATE NOCASE,
  ToString       TEXT COLLATE NOCASE,
  CsString       TEXT COLLATE NOCASE,
  CoString       TEXT COLLATE NOCASE,
  DateType       INTEGER DEFAULT 0,
  DsString       TEXT COLLATE NOCASE,
  DoString       TEXT COLLATE NOCASE,
  AuthorType     INTEGER DEFAULT 0,
  AsString       TEXT COLLATE NOCASE,
  AoString       TEXT COLLATE NOCASE,
  AuthorStr      TEXT COLLATE NOCASE,
  CopyFromType   INTEGER DEFAULT 0,
  FsString       TEXT COLLATE NOCASE,
  FoString       TEXT COLLATE NOCASE,
  CopyFromStr    TEXT COLLATE NOCASE,
  KeyType        INTEGER DEFAULT 0,
  KsString       TEXT COLLATE NOCASE,
  KoString       TEXT COLLATE NOCASE,
  KeyStr         TEXT COLLATE NOCASE,
  NewsPaingType  INTEGER DEFAULT 0,
  NPsString      TEXT COLLATE NOCASE,
  NPoString      TEXT COLLATE NOCASE,
  NewsPaingStr   TEXT COLLATE NOCASE,
  NewsPaingHtml  TEXT COLLATE NOCASE,
  Flag           BOOLEAN DEFAULT FALSE,
  PaginationType INTEGER DEFAULT 0,
  MaxCharPerPage INTEGER DEFAULT 10000,
  ReadLevel      INTEGER DEFAULT 999,
  Stars          TEXT COLLATE NOCASE DEFAULT '★★★',
  ReadPoint      INTEGER DEFAULT 0,
  Hits           INTEGER DEFAULT 0,
  UpdateType     INTEGER DEFAULT 0,
  UpdateTime     DATETIME,
  Strip          INTEGER DEFAULT 0,
  Rolls          INTEGER DEFAULT 0,
  Comment        INTEGER DEFAULT 0,
  Recommend      INTEGER DEFAULT 0,
  Popular        INTEGER DEFAULT 0,
  FnameType      TEXT COLLATE NOCASE DEFAULT '.html',
  TemplateID     INTEGER DEFAULT 0,
  Script_Iframe  BOOLEAN DEFAULT FALSE,
  Script_Object  BOOLEAN DEFAULT FALSE,
  Script_Script  BOOLEAN DEFAULT FALSE,
  Script_Div     BOOLEAN DEFAULT FALSE,
  Script_Class   BOOLEAN DEFAULT FALSE,
  Script_Span    BOOLEAN DEFAULT FALSE,
  Script_Img     BOOLEAN DEFAULT FALSE,
  Script_Font    BOOLEAN DEFAULT FALSE,
  Script_A       BOOLEAN DEFAULT FALSE,
  Script_Html    BOOLEAN DEFAULT FALSE,
  CollecListNum  INTEGER DEFAULT 0,
  CollecNewsNum  INTEGER DEFAULT 0,
  IntoBase       INTEGER DEFAULT 0,
  BeyondSavePic  INTEGER DEFAULT 0,
  CollecOrder    BOOLEAN DEFAULT FALSE,
  Verific        INTEGER DEFAULT 1,
  InputerType    INTEGER DEFAULT 0,
  Inputer        TEXT COLLATE NOCASE,
  EditorType     INTEGER DEFAULT 0,
  Editor         TEXT COLLATE NOCASE,
  ShowComment    INTEGER DEFAULT 0,
  Script_Table   BOOLEAN DEFAULT FALSE,
  Script_Tr      BOOLEAN DEFAULT FALSE,
  Script_Td      BOOLEAN DEFAULT FALSE
);

CREATE TABLE QW_Filters (
  FilterID       INTEGER PRIMARY KEY AUTOINCREMENT,
  ItemID         INTEGER DEFAULT 0,
  FilterName     TEXT COLLATE NOCASE DEFAULT '',
  FilterObject   INTEGER DEFAULT 1,
  FilterType     INTEGER DEFAULT 1,
  FilterContent  TEXT COLLATE NOCASE DEFAULT '',
  FisString      TEXT COLLATE NOCASE DEFAULT '',
  FioString      TEXT COLLATE NOCASE DEFAULT '',
  FilterRep      TEXT COLLATE NOCASE DEFAULT '',
  Flag           BOOLEAN DEFAULT TRUE,
  PublicTf       BOOLEAN DEFAULT FALSE
);
CREATE INDEX IX_QW_Filters_ItemID ON QW_Filters (ItemID);

CREATE TABLE QW_History (
  HistoryID      INTEGER PRIMARY KEY AUTOINCREMENT,
  ItemID         INTEGER DEFAULT 0,
  ChannelID      INTEGER DEFAULT 1,
  ClassID        TEXT COLLATE NOCASE DEFAULT '',
  SpecialID      TEXT COLLATE NOCASE DEFAULT '0',
  ArticleID      TEXT COLLATE NOCASE DEFAULT '',
  Title          TEXT COLLATE NOCASE DEFAULT '',
  CollecDate     DATETIME DEFAULT (datetime('now','localtime')),
  NewsUrl        TEXT DEFAULT '',
  Result         BOOLEAN DEFAULT FALSE
);
CREATE INDEX IX_QW_History_ItemID ON QW_History (ItemID);
CREATE INDEX IX_QW_History_NewsUrl ON QW_History (NewsUrl);

CREATE TABLE QW_NewsList (
  ID             INTEGER PRIMARY KEY AUTOINCREMENT,
  ItemID         INTEGER DEFAULT 0,
  NewsUrl        TEXT DEFAULT ''
);
CREATE INDEX IX_QW_NewsList_ItemID ON QW_NewsList (ItemID, ID);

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
CREATE UNIQUE INDEX UX_QW_Article_NewsID ON QW_Article (NewsID);
CREATE INDEX IX_QW_Article_Tid ON QW_Article (Tid, Title);
