-- The article stamp covers every column a published page may show of an
-- article, so that the servers may keep whole expanded page shells (the
-- folder's newest titles with their colours, marks and comment links) and
-- not only the folders' article order. Only the hit count and the
-- published flag, which every visit and every publishing step write, bump
-- nothing.
DROP TRIGGER TR_QW_Article_StampUpdate;
CREATE TRIGGER TR_QW_Article_StampUpdate AFTER UPDATE OF ID, NewsID, Tid, Title, TitleType, TitleFontColor, TitleFontType, SubTitle, ArticleContent, Changes, PicNews, PicUrl, Recommend, Rolls, Strip, Popular, Verific, Slide, Comment, ShowComment, BeyondSavePic, SpecialID, KeyWords, Author, Origin, Editor, AddDate, Rank, TemplateID, ArticleFsoType, Fname, ArticleInput, DelTF, OrderID, JSID ON QW_Article FOR EACH ROW
BEGIN UPDATE QW_ChangeStamp SET Stamp = Stamp + 1 WHERE Area = 'QW_Article'; END;
