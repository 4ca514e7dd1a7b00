-- Friend links and their folders, and the site's announcements.

-- Folders of friend links, one level deep. FolderName is unique (checked by the save).
-- Deleting a folder deletes its links (the delete page does it).
CREATE TABLE QW_LinkFolder (
  FolderID    INTEGER PRIMARY KEY AUTOINCREMENT,
  FolderName  TEXT COLLATE NOCASE DEFAULT '',
  Description TEXT COLLATE NOCASE DEFAULT '',
  AddDate     DATETIME DEFAULT (datetime('now','localtime'))
);
CREATE INDEX IX_QW_LinkFolder_AddDate ON QW_LinkFolder (AddDate);

-- Friend links. Verific 0 waits for review, 1 approved; the public lists show Verific 1
-- and Locked 0 only. LinkType 0 text link, 1 logo link. PassWord is the owner's password
-- as PasswordHash stores it. SiteName is unique, as the database compares text.
CREATE TABLE QW_Link (
  LinkID      INTEGER PRIMARY KEY AUTOINCREMENT,
  FolderID    INTEGER DEFAULT 0,
  SiteName    TEXT COLLATE NOCASE DEFAULT '',
  WebMaster   TEXT COLLATE NOCASE DEFAULT '',
  Email       TEXT COLLATE NOCASE DEFAULT '',
  PassWord    TEXT DEFAULT '',
  Url         TEXT DEFAULT '',
  Logo        TEXT DEFAULT '',
  LinkType    SMALLINT DEFAULT 0,
  Hits        INTEGER DEFAULT 0,
  Recommend   SMALLINT DEFAULT 0,
  Locked      SMALLINT DEFAULT 0,
  Verific     SMALLINT DEFAULT 0,
  AddDate     DATETIME DEFAULT (datetime('now','localtime')),
  Description TEXT COLLATE NOCASE DEFAULT ''
);
CREATE UNIQUE INDEX UX_QW_Link_SiteName ON QW_Link (SiteName);
CREATE INDEX IX_QW_Link_Folder ON QW_Link (FolderID, Verific, AddDate);
CREATE INDEX IX_QW_Link_Public ON QW_Link (Verific, Locked, AddDate);

-- Announcements. Title is unique (checked by the save); at most one row has NewestTF 1.
CREATE TABLE QW_Announce (
  ID       INTEGER PRIMARY KEY AUTOINCREMENT,
  Title    TEXT COLLATE NOCASE DEFAULT '',
  Author   TEXT COLLATE NOCASE DEFAULT '',
  AddDate  DATETIME DEFAULT (datetime('now','localtime')),
  Content  TEXT DEFAULT '',
  NewestTF SMALLINT DEFAULT 0
);
CREATE INDEX IX_QW_Announce_AddDate ON QW_Announce (AddDate);

-- The inner-link and login-log lists page in date order.
CREATE INDEX IX_QW_InnerLink_AddDate ON QW_InnerLink (AddDate);
CREATE INDEX IX_QW_Log_LoginTime ON QW_Log (LoginTime);
