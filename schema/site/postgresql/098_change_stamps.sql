-- Change stamps: a row per table whose rows the servers keep in memory
-- between requests (the configuration, templates, stored labels, snippets,
-- folders, administrators and their groups, and the order and names of the
-- articles). Every write to such a table bumps its row's Stamp in the same
-- transaction, from the triggers below, whoever writes; a server reads the
-- stamps once a request and drops what it built under older ones. Hit
-- counting writes only the hit columns of QW_Article and bumps nothing.
-- The row 'Database' holds a random number: the identity of this database,
-- so that a copy or a new database never passes for the one cached.
CREATE TABLE QW_ChangeStamp (
  Area   citext PRIMARY KEY,
  Stamp  bigint NOT NULL DEFAULT 0
);
INSERT INTO QW_ChangeStamp (Area, Stamp) VALUES ('Database', floor(random() * 9007199254740991)::bigint);
CREATE FUNCTION QW_BumpChangeStamp() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
  UPDATE QW_ChangeStamp SET Stamp = Stamp + 1 WHERE Area = TG_ARGV[0];
  RETURN NULL;
END;
$$;
INSERT INTO QW_ChangeStamp (Area, Stamp) VALUES ('QW_Config', 0);
INSERT INTO QW_ChangeStamp (Area, Stamp) VALUES ('QW_Template', 0);
INSERT INTO QW_ChangeStamp (Area, Stamp) VALUES ('QW_Label', 0);
INSERT INTO QW_ChangeStamp (Area, Stamp) VALUES ('QW_JSFile', 0);
INSERT INTO QW_ChangeStamp (Area, Stamp) VALUES ('QW_Class', 0);
INSERT INTO QW_ChangeStamp (Area, Stamp) VALUES ('QW_Admin', 0);
INSERT INTO QW_ChangeStamp (Area, Stamp) VALUES ('QW_AdminGroup', 0);
INSERT INTO QW_ChangeStamp (Area, Stamp) VALUES ('QW_Article', 0);
CREATE TRIGGER TR_QW_Config_Stamp AFTER INSERT OR UPDATE OR DELETE OR TRUNCATE ON QW_Config
  FOR EACH STATEMENT EXECUTE FUNCTION QW_BumpChangeStamp('QW_Config');
CREATE TRIGGER TR_QW_Template_Stamp AFTER INSERT OR UPDATE OR DELETE OR TRUNCATE ON QW_Template
  FOR EACH STATEMENT EXECUTE FUNCTION QW_BumpChangeStamp('QW_Template');
CREATE TRIGGER TR_QW_Label_Stamp AFTER INSERT OR UPDATE OR DELETE OR TRUNCATE ON QW_Label
  FOR EACH STATEMENT EXECUTE FUNCTION QW_BumpChangeStamp('QW_Label');
CREATE TRIGGER TR_QW_JSFile_Stamp AFTER INSERT OR UPDATE OR DELETE OR TRUNCATE ON QW_JSFile
  FOR EACH STATEMENT EXECUTE FUNCTION QW_BumpChangeStamp('QW_JSFile');
CREATE TRIGGER TR_QW_Class_Stamp AFTER INSERT OR UPDATE OR DELETE OR TRUNCATE ON QW_Class
  FOR EACH STATEMENT EXECUTE FUNCTION QW_BumpChangeStamp('QW_Class');
CREATE TRIGGER TR_QW_Admin_Stamp AFTER INSERT OR UPDATE OR DELETE OR TRUNCATE ON QW_Admin
  FOR EACH STATEMENT EXECUTE FUNCTION QW_BumpChangeStamp('QW_Admin');
CREATE TRIGGER TR_QW_AdminGroup_Stamp AFTER INSERT OR UPDATE OR DELETE OR TRUNCATE ON QW_AdminGroup
  FOR EACH STATEMENT EXECUTE FUNCTION QW_BumpChangeStamp('QW_AdminGroup');
CREATE TRIGGER TR_QW_Article_Stamp AFTER INSERT OR UPDATE OF ID, Tid, AddDate, Verific, DelTF, Title, Fname OR DELETE OR TRUNCATE ON QW_Article
  FOR EACH STATEMENT EXECUTE FUNCTION QW_BumpChangeStamp('QW_Article');
-- The folders' article order the servers keep (previous/next) is read whole
-- after an article changes: this index answers it without the rows. It is
-- partial on the order's own condition, so that no other query (and no
-- other order of rows with equal dates) comes to use it.
CREATE INDEX IX_QW_Article_FolderOrder ON QW_Article (Tid, AddDate, ID, Title, Fname)
  WHERE Verific = 1 AND COALESCE(DelTF, 0) <> 1;
