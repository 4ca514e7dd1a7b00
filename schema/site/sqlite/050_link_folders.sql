-- Friend-link categories, which the friend-link list wizard offers. The friend-link pages
-- own the table; it is made here only where they have not made it yet.
CREATE TABLE IF NOT EXISTS QW_LinkFolder (
  FolderID    INTEGER PRIMARY KEY AUTOINCREMENT,
  FolderName  TEXT COLLATE NOCASE DEFAULT '',
  Description TEXT COLLATE NOCASE DEFAULT '',
  AddDate     DATETIME DEFAULT (datetime('now','localtime'))
);
