-- The collector's duplicate test looks for an article of the same title in
-- the target folder before it stores one: an index on both keeps that test
-- a lookup however many articles the folder holds.
CREATE INDEX IX_QW_Article_Tid_Title ON QW_Article (Tid, Title);
