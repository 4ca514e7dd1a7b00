-- The article stamp covers every column a published page may show of an
-- article, so that the servers may keep whole expanded page shells (the
-- folder's newest titles with their colours, marks and comment links) and
-- not only the folders' article order. Only the hit count and the
-- published flag, which every visit and every publishing step write, bump
-- nothing.
DROP TRIGGER TR_QW_Article_Stamp ON QW_Article;
CREATE TRIGGER TR_QW_Article_Stamp AFTER INSERT OR UPDATE OF ID, NewsID, Tid, Title, TitleType, TitleFontColor, TitleFontType, SubTitle, ArticleContent, Changes, PicNews, PicUrl, Recommend, Rolls, Strip, Popular, Verific, Slide, Comment, ShowComment, BeyondSavePic, SpecialID, KeyWords, Author, Origin, Editor, AddDate, Rank, TemplateID, ArticleFsoType, Fname, ArticleInput, DelTF, OrderID, JSID OR DELETE OR TRUNCATE ON QW_Article
  FOR EACH STATEMENT EXECUTE FUNCTION QW_BumpChangeStamp('QW_Article');
