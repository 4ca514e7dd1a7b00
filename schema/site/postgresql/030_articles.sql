-- Articles: one row per key. NewsID is drawn again while taken, and the unique index
-- turns two saves that drew the same key at once into one insert that fails and is retried.
-- The browser lists a folder's articles newest first a page at a time, and its folders
-- the same way: both over an index in that order.
DROP INDEX IX_QW_Article_NewsID;
CREATE UNIQUE INDEX UX_QW_Article_NewsID ON QW_Article (NewsID);
CREATE INDEX IX_QW_Article_Folder_Date ON QW_Article (Tid, DelTF, AddDate, ID);
CREATE INDEX IX_QW_Class_Level_Date ON QW_Class (ChannelID, TN, CreateDate);
