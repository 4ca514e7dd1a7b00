-- The channels' pick lists and visitors' comments.

-- Keywords of one channel (1 articles, 2 pictures, 3 downloads), offered by the item
-- forms. ID is the date of the insert (year, month, day without leading zeros) and five
-- random digits. KeyText is unique within a channel (checked by the saves).
CREATE TABLE QW_KeyWords (
  ID        TEXT COLLATE NOCASE PRIMARY KEY,
  KeyText   TEXT COLLATE NOCASE DEFAULT '',
  ChannelID INTEGER DEFAULT 1,
  AddDate   DATETIME DEFAULT (datetime('now','localtime'))
);
CREATE INDEX IX_QW_KeyWords_Channel ON QW_KeyWords (ChannelID, AddDate);

-- Origins (OriginType 0), authors (1) and editors (2, articles only) of one channel.
-- ID is made like QW_KeyWords.ID; ID, OriginType and AddDate never change.
CREATE TABLE QW_Origin (
  ID          TEXT COLLATE NOCASE PRIMARY KEY,
  OriginName  TEXT COLLATE NOCASE DEFAULT '',
  ChannelID   INTEGER DEFAULT 1,
  Contact     TEXT COLLATE NOCASE DEFAULT '',
  Sex         TEXT COLLATE NOCASE DEFAULT '',
  Birthday    DATETIME,
  Telphone    TEXT COLLATE NOCASE DEFAULT '',
  UnitName    TEXT COLLATE NOCASE DEFAULT '',
  UnitAddress TEXT COLLATE NOCASE DEFAULT '',
  Zip         TEXT COLLATE NOCASE DEFAULT '',
  Email       TEXT COLLATE NOCASE DEFAULT '',
  QQ          TEXT COLLATE NOCASE DEFAULT '',
  HomePage    TEXT COLLATE NOCASE DEFAULT '',
  Note        TEXT COLLATE NOCASE DEFAULT '',
  OriginType  INTEGER DEFAULT 0,
  AddDate     DATETIME DEFAULT (datetime('now','localtime'))
);
CREATE INDEX IX_QW_Origin_List ON QW_Origin (ChannelID, OriginType, AddDate);

-- Visitors' comments on items. InfoID is the item's key (NewsID, PicID or DownID),
-- ClassID its folder. Verific 1 approved, 0 waiting. score and oscore count the
-- supporting and opposing votes.
CREATE TABLE QW_Comment (
  ID        INTEGER PRIMARY KEY AUTOINCREMENT,
  ChannelID INTEGER DEFAULT 1,
  ClassID   TEXT COLLATE NOCASE DEFAULT '',
  InfoID    TEXT COLLATE NOCASE DEFAULT '',
  UserName  TEXT COLLATE NOCASE DEFAULT '',
  Email     TEXT COLLATE NOCASE DEFAULT '',
  UserIP    TEXT COLLATE NOCASE DEFAULT '',
  AddDate   DATETIME DEFAULT (datetime('now','localtime')),
  score     INTEGER DEFAULT 0,
  oscore    INTEGER DEFAULT 0,
  Verific   SMALLINT DEFAULT 0,
  Content   TEXT COLLATE NOCASE DEFAULT ''
);
CREATE INDEX IX_QW_Comment_Info ON QW_Comment (ChannelID, InfoID);
CREATE INDEX IX_QW_Comment_List ON QW_Comment (Verific, AddDate);
