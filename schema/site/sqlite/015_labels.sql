-- Stored labels. LabelName is the reference templates write, "{LB_name}", unique over
-- both kinds; LabelType 0 function label (the content is one function-label call), 1 free
-- label (HTML). FolderID is a label folder of type LabelType or "0". OrderID is always 1,
-- so the label browser lists folders (OrderID 0) before labels.
CREATE TABLE QW_Label (
  ID           TEXT COLLATE NOCASE PRIMARY KEY,
  LabelName    TEXT COLLATE NOCASE DEFAULT '',
  Description  TEXT COLLATE NOCASE DEFAULT '',
  LabelContent TEXT COLLATE NOCASE DEFAULT '',
  LabelFlag    SMALLINT DEFAULT 0,
  FolderID     TEXT COLLATE NOCASE DEFAULT '0',
  AddDate      DATETIME DEFAULT (datetime('now','localtime')),
  LabelType    SMALLINT DEFAULT 0,
  OrderID      INTEGER DEFAULT 1
);
CREATE UNIQUE INDEX UX_QW_Label_Name ON QW_Label (LabelName);
-- The browsers read one folder's labels (and snippets) a page at a time in this order.
CREATE INDEX IX_QW_Label_Folder ON QW_Label (LabelType, FolderID, OrderID, ID);
CREATE INDEX IX_QW_JSFile_List ON QW_JSFile (JSType, FolderID, OrderID, JSID);
