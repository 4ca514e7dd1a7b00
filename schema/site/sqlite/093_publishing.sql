-- The publishing console's content run takes, at every step, the approved article with the
-- next lower ID. This index gives it in key order, so a step reads only the rows between
-- two it builds (a whole run reads the table once), whatever folders or dates it selects.
CREATE INDEX IX_QW_Article_Published ON QW_Article (Verific, DelTF, ID);
