DROP TABLE savedata;
