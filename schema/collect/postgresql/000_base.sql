-- Text columns are declared citext so that they compare without regard to
-- case, as the embedded engine's NOCASE columns do.
CREATE EXTENSION IF NOT EXISTS citext;

-- The version table the schema loader keeps: one row, the number of the
-- newest file applied.
CREATE TABLE IF NOT EXISTS QW_SchemaVersion (
  Version integer NOT NULL
);
