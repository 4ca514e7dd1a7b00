-- Stored labels. LabelName is the reference templates write, "{LB_name}", unique over
-- both kinds; LabelType 0 function label (the content is one function-label call), 1 free
-- label (HTML). FolderID is a label folder of type LabelType or "0". OrderID is always 1,
-- so the label browser lists folders (OrderID 0) before labels.
CREATE TABLE QW_Label (
  ID           citext PRIMARY KEY,
  LabelName    citext DEFAULT '',
  Description  citext DEFAULT '',
  LabelContent citext DEFAULT '',
  LabelFlag    smallint DEFAULT 0,
  FolderID     citext DEFAULT '0',
  AddDate      timestamp(0) DEFAULT LOCALTIMESTAMP(0),
  LabelType    smallint DEFAULT 0,
  OrderID      integer DEFAULT 1
);
CREATE UNIQUE INDEX UX_QW_Label_Name ON QW_Label (LabelName);
-- The browsers read one folder's labels (and snippets) a page at a time in this order.
CREATE INDEX IX_QW_Label_Folder ON QW_Label (LabelType, FolderID, OrderID, ID);
CREATE INDEX IX_QW_JSFile_List ON QW_JSFile (JSType, FolderID, OrderID, JSID);
