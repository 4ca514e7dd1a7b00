-- A picture group's and a download's save look for an item of the same
-- title in the folder before they store a new one (the article save and the
-- collector read IX_QW_Article_Tid_Title): an index on both keeps that test a
-- lookup however many items the folder holds. Title compares without regard
-- to case, as the column does.
CREATE INDEX IX_QW_Photo_Tid_Title ON QW_Photo (Tid, Title);
CREATE INDEX IX_QW_DownLoad_Tid_Title ON QW_DownLoad (Tid, Title);
