-- The history list filtered by result, newest first, pages in the index.
CREATE INDEX IX_QW_History_Result ON QW_History (Result, HistoryID);
