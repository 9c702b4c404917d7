INSERT OR REPLACE INTO prefs(key, kind, ivalue, tvalue, fvalue) VALUES('PlayerTotalCash', 2, NULL, '7', NULL);
