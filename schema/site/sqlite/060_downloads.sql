-- The download channel's mirror servers and its one row of settings; the date indexes of the item lists.

-- Mirror servers. ServerUrl is put in front of an item's relative path on its page;
-- Hidden 0 offers the server there, 1 does not. ServerName is unique (checked by the save).
CREATE TABLE QW_DownServer (
  ID         INTEGER PRIMARY KEY AUTOINCREMENT,
  ServerName TEXT COLLATE NOCASE DEFAULT '',
  ServerUrl  TEXT COLLATE NOCASE DEFAULT '',
  ServerLogo TEXT COLLATE NOCASE DEFAULT '',
  Hidden     SMALLINT DEFAULT 0,
  AddDate    DATETIME DEFAULT (datetime('now','localtime'))
);

-- The download settings, one row that comes with the database. The four lists hold one
-- choice a line (CR LF between lines). Width and Height size an item's large picture on
-- its page (0: not set); ShowServerFlag 0 shows mirrors by name, 1 by logo; DownShowNum
-- is the number of addresses in a row of an item's address table.
CREATE TABLE QW_DownParam (
  ID             INTEGER PRIMARY KEY AUTOINCREMENT,
  DownLB         TEXT COLLATE NOCASE DEFAULT '',
  DownYY         TEXT COLLATE NOCASE DEFAULT '',
  DownSQ         TEXT COLLATE NOCASE DEFAULT '',
  DownPT         TEXT COLLATE NOCASE DEFAULT '',
  Width          SMALLINT DEFAULT 0,
  Height         SMALLINT DEFAULT 0,
  ShowServerFlag SMALLINT DEFAULT 0,
  DownShowNum    SMALLINT DEFAULT 1
);
INSERT INTO QW_DownParam (DownLB, DownYY, DownSQ, DownPT, Width, Height, ShowServerFlag, DownShowNum)
VALUES ('国产软件' || char(13, 10) || '国外软件' || char(13, 10) || '汉化补丁',
  '简体中文' || char(13, 10) || '繁体中文' || char(13, 10) || '英文',
  '免费版' || char(13, 10) || '共享版' || char(13, 10) || '试用版',
  'Windows' || char(13, 10) || 'Linux' || char(13, 10) || 'Mac OS', 0, 0, 0, 2);

-- The item lists of the generated pages read a folder's (or a channel's) items newest
-- first by date; these indexes give them the rows in that order without a sort.
CREATE INDEX IX_QW_Article_AddDate ON QW_Article (AddDate);
CREATE INDEX IX_QW_Photo_Tid_AddDate ON QW_Photo (Tid, AddDate);
CREATE INDEX IX_QW_DownLoad_Tid_AddDate ON QW_DownLoad (Tid, AddDate);
