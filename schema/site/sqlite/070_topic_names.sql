-- Two special topics never share a name or an English name: the English
-- name is the topic's folder, which deleting either topic would remove.
-- The add and edit pages test for a clash first; these catch the write
-- that races the test. Compared as the columns compare (letter case aside);
-- rows without a name (the pages store none) are not held to it.
CREATE UNIQUE INDEX UX_QW_Special_SpecialName ON QW_Special (SpecialName) WHERE SpecialName <> '';
CREATE UNIQUE INDEX UX_QW_Special_SpecialEName ON QW_Special (SpecialEName) WHERE SpecialEName <> '';
