-- What one address did lately on the public pages (failed owner passwords, link
-- applications, comments, mails), so that an address doing too much is turned away for a
-- while. Kind names the action; rows older than a day are pruned as new ones come.
CREATE TABLE QW_Attempt (
  ID          INTEGER PRIMARY KEY AUTOINCREMENT,
  Address     TEXT COLLATE NOCASE DEFAULT '',
  Kind        TEXT COLLATE NOCASE DEFAULT '',
  AttemptTime DATETIME
);
CREATE INDEX IX_QW_Attempt_Address ON QW_Attempt (Address, Kind, AttemptTime);
CREATE INDEX IX_QW_Attempt_Time ON QW_Attempt (AttemptTime);
