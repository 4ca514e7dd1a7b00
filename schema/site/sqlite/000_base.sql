-- The version table the schema loader keeps: one row, the number of the
-- newest file applied.
CREATE TABLE IF NOT EXISTS QW_SchemaVersion (
  Version INTEGER NOT NULL
);
