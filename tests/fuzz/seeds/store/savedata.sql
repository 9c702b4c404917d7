INSERT OR REPLACE INTO savedata VALUES('Achievements', '{"list": [1, 2, 3]}');
INSERT OR REPLACE INTO savedata VALUES('Broken', x'ff00fe');
INSERT OR REPLACE INTO savedata VALUES('Deep', '[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]');
