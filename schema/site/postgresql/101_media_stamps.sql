-- Change stamps of the picture groups and download items, as the articles
-- have them: every column their pages may show bumps the stamp; the hit
-- counts (and the time of the last hit) and the published flag, which
-- every visit and every publishing step write, bump nothing. The servers
-- keep the rows a publishing run reads along, and the records of the
-- pages they published, under these stamps; the download pages' records
-- also go by the stamps of the channel's parameters and mirror servers.
INSERT INTO QW_ChangeStamp (Area, Stamp) VALUES ('QW_Photo', 0);
CREATE TRIGGER TR_QW_Photo_Stamp AFTER INSERT OR UPDATE OF ID, PicID, Tid, Title, PhotoUrl, PicUrls, PictureContent, Recommend, Rolls, Strip, Popular, Verific, Comment, Slide, BeyondSavePic, KeyWords, Author, Origin, AddDate, Rank, TemplateID, PictureFsoType, Fname, PictureInput, DelTF, OrderID OR DELETE OR TRUNCATE ON QW_Photo
  FOR EACH STATEMENT EXECUTE FUNCTION QW_BumpChangeStamp('QW_Photo');
INSERT INTO QW_ChangeStamp (Area, Stamp) VALUES ('QW_DownLoad', 0);
CREATE TRIGGER TR_QW_DownLoad_Stamp AFTER INSERT OR UPDATE OF ID, DownID, Title, DownVersion, DownLB, DownYY, DownSQ, DownPT, DownSize, YSDZ, ZCDZ, JYMM, PhotoUrl, BigPhoto, DownContent, FlagUrl, DownUrls, Recommend, Popular, Verific, Comment, Tid, KeyWords, Author, Origin, AddDate, Rank, TemplateID, DownFsoType, Fname, DownInput, DelTF, OrderID OR DELETE OR TRUNCATE ON QW_DownLoad
  FOR EACH STATEMENT EXECUTE FUNCTION QW_BumpChangeStamp('QW_DownLoad');
INSERT INTO QW_ChangeStamp (Area, Stamp) VALUES ('QW_DownParam', 0);
CREATE TRIGGER TR_QW_DownParam_Stamp AFTER INSERT OR UPDATE OR DELETE OR TRUNCATE ON QW_DownParam
  FOR EACH STATEMENT EXECUTE FUNCTION QW_BumpChangeStamp('QW_DownParam');
INSERT INTO QW_ChangeStamp (Area, Stamp) VALUES ('QW_DownServer', 0);
CREATE TRIGGER TR_QW_DownServer_Stamp AFTER INSERT OR UPDATE OR DELETE OR TRUNCATE ON QW_DownServer
  FOR EACH STATEMENT EXECUTE FUNCTION QW_BumpChangeStamp('QW_DownServer');
