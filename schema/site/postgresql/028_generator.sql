-- The page generator's previous/next links of an article walk the approved articles of its
-- folder in date order from this index alone, without reading the articles' bodies.
CREATE INDEX IX_QW_Article_FolderDate ON QW_Article (Tid, AddDate, ID, Verific, DelTF);
