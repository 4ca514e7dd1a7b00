-- Special topics keep the order they were added in: the topic pickers list
-- them that way. InsertSeq numbers the rows as they come, from a sequence;
-- rows already there are numbered by their date, then key (PostgreSQL keeps
-- no insertion order of its own).
ALTER TABLE QW_Special ADD COLUMN InsertSeq bigint;
CREATE SEQUENCE QW_Special_InsertSeq OWNED BY QW_Special.InsertSeq;
UPDATE QW_Special SET InsertSeq = o.n
  FROM (SELECT ID, row_number() OVER (ORDER BY SpecialAddDate, ID) AS n FROM QW_Special) o
  WHERE QW_Special.ID = o.ID;
SELECT setval('QW_Special_InsertSeq', COALESCE((SELECT MAX(InsertSeq) FROM QW_Special), 0) + 1, false);
ALTER TABLE QW_Special ALTER COLUMN InsertSeq SET DEFAULT nextval('QW_Special_InsertSeq');
CREATE INDEX IX_QW_Special_InsertSeq ON QW_Special (InsertSeq);
