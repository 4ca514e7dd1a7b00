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
  Area   VARCHAR(50) COLLATE NOCASE PRIMARY KEY,
  Stamp  INTEGER NOT NULL DEFAULT 0
);
INSERT INTO QW_ChangeStamp (Area, Stamp) VALUES ('Database', abs(random() % 9007199254740991));
INSERT INTO QW_ChangeStamp (Area, Stamp) VALUES ('QW_Config', 0);
INSERT INTO QW_ChangeStamp (Area, Stamp) VALUES ('QW_Template', 0);
INSERT INTO QW_ChangeStamp (Area, Stamp) VALUES ('QW_Label', 0);
INSERT INTO QW_ChangeStamp (Area, Stamp) VALUES ('QW_JSFile', 0);
INSERT INTO QW_ChangeStamp (Area, Stamp) VALUES ('QW_Class', 0);
INSERT INTO QW_ChangeStamp (Area, Stamp) VALUES ('QW_Admin', 0);
INSERT INTO QW_ChangeStamp (Area, Stamp) VALUES ('QW_AdminGroup', 0);
INSERT INTO QW_ChangeStamp (Area, Stamp) VALUES ('QW_Article', 0);
CREATE TRIGGER TR_QW_Config_StampInsert AFTER INSERT ON QW_Config FOR EACH ROW
BEGIN UPDATE QW_ChangeStamp SET Stamp = Stamp + 1 WHERE Area = 'QW_Config'; END;
CREATE TRIGGER TR_QW_Config_StampUpdate AFTER UPDATE ON QW_Config FOR EACH ROW
BEGIN UPDATE QW_ChangeStamp SET Stamp = Stamp + 1 WHERE Area = 'QW_Config'; END;
CREATE TRIGGER TR_QW_Config_StampDelete AFTER DELETE ON QW_Config FOR EACH ROW
BEGIN UPDATE QW_ChangeStamp SET Stamp = Stamp + 1 WHERE Area = 'QW_Config'; END;
CREATE TRIGGER TR_QW_Template_StampInsert AFTER INSERT ON QW_Template FOR EACH ROW
BEGIN UPDATE QW_ChangeStamp SET Stamp = Stamp + 1 WHERE Area = 'QW_Template'; END;
CREATE TRIGGER TR_QW_Template_StampUpdate AFTER UPDATE ON QW_Template FOR EACH ROW
BEGIN UPDATE QW_ChangeStamp SET Stamp = Stamp + 1 WHERE Area = 'QW_Template'; END;
CREATE TRIGGER TR_QW_Template_StampDelete AFTER DELETE ON QW_Template FOR EACH ROW
BEGIN UPDATE QW_ChangeStamp SET Stamp = Stamp + 1 WHERE Area = 'QW_Template'; END;
CREATE TRIGGER TR_QW_Label_StampInsert AFTER INSERT ON QW_Label FOR EACH ROW
BEGIN UPDATE QW_ChangeStamp SET Stamp = Stamp + 1 WHERE Area = 'QW_Label'; END;
CREATE TRIGGER TR_QW_Label_StampUpdate AFTER UPDATE ON QW_Label FOR EACH ROW
BEGIN UPDATE QW_ChangeStamp SET Stamp = Stamp + 1 WHERE Area = 'QW_Label'; END;
CREATE TRIGGER TR_QW_Label_StampDelete AFTER DELETE ON QW_Label FOR EACH ROW
BEGIN UPDATE QW_ChangeStamp SET Stamp = Stamp + 1 WHERE Area = 'QW_Label'; END;
CREATE TRIGGER TR_QW_JSFile_StampInsert AFTER INSERT ON QW_JSFile FOR EACH ROW
BEGIN UPDATE QW_ChangeStamp SET Stamp = Stamp + 1 WHERE Area = 'QW_JSFile'; END;
CREATE TRIGGER TR_QW_JSFile_StampUpdate AFTER UPDATE ON QW_JSFile FOR EACH ROW
BEGIN UPDATE QW_ChangeStamp SET Stamp = Stamp + 1 WHERE Area = 'QW_JSFile'; END;
CREATE TRIGGER TR_QW_JSFile_StampDelete AFTER DELETE ON QW_JSFile FOR EACH ROW
BEGIN UPDATE QW_ChangeStamp SET Stamp = Stamp + 1 WHERE Area = 'QW_JSFile'; END;
CREATE TRIGGER TR_QW_Class_StampInsert AFTER INSERT ON QW_Class FOR EACH ROW
BEGIN UPDATE QW_ChangeStamp SET Stamp = Stamp + 1 WHERE Area = 'QW_Class'; END;
CREATE TRIGGER TR_QW_Class_StampUpdate AFTER UPDATE ON QW_Class FOR EACH ROW
BEGIN UPDATE QW_ChangeStamp SET Stamp = Stamp + 1 WHERE Area = 'QW_Class'; END;
CREATE TRIGGER TR_QW_Class_StampDelete AFTER DELETE ON QW_Class FOR EACH ROW
BEGIN UPDATE QW_ChangeStamp SET Stamp = Stamp + 1 WHERE Area = 'QW_Class'; END;
CREATE TRIGGER TR_QW_Admin_StampInsert AFTER INSERT ON QW_Admin FOR EACH ROW
BEGIN UPDATE QW_ChangeStamp SET Stamp = Stamp + 1 WHERE Area = 'QW_Admin'; END;
CREATE TRIGGER TR_QW_Admin_StampUpdate AFTER UPDATE ON QW_Admin FOR EACH ROW
BEGIN UPDATE QW_ChangeStamp SET Stamp = Stamp + 1 WHERE Area = 'QW_Admin'; END;
CREATE TRIGGER TR_QW_Admin_StampDelete AFTER DELETE ON QW_Admin FOR EACH ROW
BEGIN UPDATE QW_ChangeStamp SET Stamp = Stamp + 1 WHERE Area = 'QW_Admin'; END;
CREATE TRIGGER TR_QW_AdminGroup_StampInsert AFTER INSERT ON QW_AdminGroup FOR EACH ROW
BEGIN UPDATE QW_ChangeStamp SET Stamp = Stamp + 1 WHERE Area = 'QW_AdminGroup'; END;
CREATE TRIGGER TR_QW_AdminGroup_StampUpdate AFTER UPDATE ON QW_AdminGroup FOR EACH ROW
BEGIN UPDATE QW_ChangeStamp SET Stamp = Stamp + 1 WHERE Area = 'QW_AdminGroup'; END;
CREATE TRIGGER TR_QW_AdminGroup_StampDelete AFTER DELETE ON QW_AdminGroup FOR EACH ROW
BEGIN UPDATE QW_ChangeStamp SET Stamp = Stamp + 1 WHERE Area = 'QW_AdminGroup'; END;
CREATE TRIGGER TR_QW_Article_StampInsert AFTER INSERT ON QW_Article FOR EACH ROW
BEGIN UPDATE QW_ChangeStamp SET Stamp = Stamp + 1 WHERE Area = 'QW_Article'; END;
CREATE TRIGGER TR_QW_Article_StampUpdate AFTER UPDATE OF ID, Tid, AddDate, Verific, DelTF, Title, Fname ON QW_Article FOR EACH ROW
BEGIN UPDATE QW_ChangeStamp SET Stamp = Stamp + 1 WHERE Area = 'QW_Article'; END;
CREATE TRIGGER TR_QW_Article_StampDelete AFTER DELETE ON QW_Article FOR EACH ROW
BEGIN UPDATE QW_ChangeStamp SET Stamp = Stamp + 1 WHERE Area = 'QW_Article'; END;
-- The folders' article order the servers keep (previous/next) is read whole
-- after an article changes: this index answers it without the rows. It is
-- partial on the order's own condition, so that no other query (and no
-- other order of rows with equal dates) comes to use it.
CREATE INDEX IX_QW_Article_FolderOrder ON QW_Article (Tid, AddDate, ID, Title, Fname)
  WHERE Verific = 1 AND COALESCE(DelTF, 0) <> 1;
