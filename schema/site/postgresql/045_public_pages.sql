-- What the public pages need: the time of a picture group's last counted view, so its
-- day, week and month counters start again in a new period (downloads have it already),
-- and the indexes of the comment lists and of the per-address comment limit.
ALTER TABLE QW_Photo ADD COLUMN LastHitsTime timestamp(0);
CREATE INDEX IX_QW_Comment_Item ON QW_Comment (ChannelID, InfoID, Verific, AddDate);
CREATE INDEX IX_QW_Comment_Address ON QW_Comment (UserIP, AddDate);
-- The public search reads live articles newest first and matches their titles: this index
-- holds what a result row shows, so a title search scans it instead of the whole table.
CREATE INDEX IX_QW_Article_Search ON QW_Article (Verific, DelTF, AddDate, Title, Tid, Fname);
