-- Special topics keep the order they were added in: the topic pickers list
-- them that way. InsertSeq numbers the rows as they come; rows already there
-- take their row numbers (the order SQLite stored them in). A new row gets
-- the next number from the trigger, inside the inserting transaction, so two
-- adds never share one.
ALTER TABLE QW_Special ADD COLUMN InsertSeq INTEGER;
UPDATE QW_Special SET InsertSeq = rowid;
CREATE TRIGGER TR_QW_Special_InsertSeq AFTER INSERT ON QW_Special FOR EACH ROW WHEN NEW.InsertSeq IS NULL
BEGIN UPDATE QW_Special SET InsertSeq = (SELECT COALESCE(MAX(InsertSeq), 0) + 1 FROM QW_Special) WHERE rowid = NEW.rowid; END;
CREATE INDEX IX_QW_Special_InsertSeq ON QW_Special (InsertSeq);
