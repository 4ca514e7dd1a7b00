-- Downloads: one row per key, and mirror servers by name.
-- DownID is drawn again while taken, and the unique index turns two saves that drew the
-- same key at once into one insert that fails and is retried.
DROP INDEX IX_QW_DownLoad_DownID;
CREATE UNIQUE INDEX UX_QW_DownLoad_DownID ON QW_DownLoad (DownID);
-- A mirror's name is what an item page shows: one server a name (compared without regard
-- to case, as the column compares). A save that meets the index gets the duplicate message.
CREATE UNIQUE INDEX UX_QW_DownServer_ServerName ON QW_DownServer (ServerName);
-- The settings row the console's forms read. An installation whose row is still the first
-- default gets the channel's common lists; one without a row gets it.
UPDATE QW_DownParam SET
  DownLB = '国产软件' || chr(13) || chr(10) || '国外软件' || chr(13) || chr(10) || '汉化补丁' || chr(13) || chr(10) || '源码下载',
  DownYY = '简体中文' || chr(13) || chr(10) || '繁体中文' || chr(13) || chr(10) || '英文' || chr(13) || chr(10) || '多国语言',
  DownSQ = '免费版' || chr(13) || chr(10) || '共享版' || chr(13) || chr(10) || '试用版' || chr(13) || chr(10) || '商业版',
  DownPT = 'Win9x' || chr(13) || chr(10) || 'WinNT' || chr(13) || chr(10) || 'Win2000' || chr(13) || chr(10) || 'WinXP' || chr(13) || chr(10) || 'Linux',
  DownShowNum = 5
WHERE DownPT = 'Windows' || chr(13) || chr(10) || 'Linux' || chr(13) || chr(10) || 'Mac OS' AND DownShowNum = 2
  AND Width = 0 AND Height = 0 AND ShowServerFlag = 0;
INSERT INTO QW_DownParam (DownLB, DownYY, DownSQ, DownPT, Width, Height, ShowServerFlag, DownShowNum)
SELECT '国产软件' || chr(13) || chr(10) || '国外软件' || chr(13) || chr(10) || '汉化补丁' || chr(13) || chr(10) || '源码下载',
  '简体中文' || chr(13) || chr(10) || '繁体中文' || chr(13) || chr(10) || '英文' || chr(13) || chr(10) || '多国语言',
  '免费版' || chr(13) || chr(10) || '共享版' || chr(13) || chr(10) || '试用版' || chr(13) || chr(10) || '商业版',
  'Win9x' || chr(13) || chr(10) || 'WinNT' || chr(13) || chr(10) || 'Win2000' || chr(13) || chr(10) || 'WinXP' || chr(13) || chr(10) || 'Linux',
  0, 0, 0, 5
WHERE NOT EXISTS (SELECT 1 FROM QW_DownParam);
