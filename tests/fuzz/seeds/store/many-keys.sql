WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 500)
INSERT OR REPLACE INTO prefs SELECT 'key' || i, 1 + i % 3, i, 'text' || i, i * 0.5 FROM n;
