-- Picture groups: one row per key. PicID is drawn again while taken, and the unique index
-- turns two saves that drew the same key at once into one insert that fails and is retried.
-- The browser lists a folder's groups newest first a page at a time, over an index in that order.
DROP INDEX IX_QW_Photo_PicID;
CREATE UNIQUE INDEX UX_QW_Photo_PicID ON QW_Photo (PicID);
CREATE INDEX IX_QW_Photo_Folder_Date ON QW_Photo (Tid, DelTF, AddDate, ID);
