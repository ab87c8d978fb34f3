-- kockazat_tempintezked: scratch table of the action plan, emptied and refilled at each action-plan print
-- Point numbers are varchar(30): seven levels of parts of up to three digits (a parent with
-- a hundred or more sub-points), with the closing dot, take 28 characters; a sort key pads
-- one-digit parts, so it gets varchar(40).
CREATE TABLE kockazat_tempintezked (
  kockazat_tempintezked_kod serial PRIMARY KEY,  -- running number from 1, written by the action-plan build
  kockazat_tempintezked_tkod integer,  -- the analysis (kockazat_elemzes_kod); no foreign key: stale scratch rows must not block deleting an analysis
  szulo varchar(30),
  ertek varchar(30),
  melyseg smallint,
  sorszam smallint,
  sorszamszov varchar(40),
  szoveg text,  -- parent's heading + ' - ' + the point's own heading
  engedely varchar(1),
  szuloszov varchar(40),
  eszrevetel text,
  javaslat text,
  felelos varchar(80),
  datum_hatarido date,
  kovetkezmeny smallint,
  valoszinuseg smallint,
  gyakorisag smallint,
  intezkedes varchar(200),
  sullyozas smallint,
  kritikussag varchar(2),
  hataridoszov varchar(30),
  nyomtathato boolean
);
CREATE INDEX kockazat_tempintezked_tkod_idx ON kockazat_tempintezked (kockazat_tempintezked_tkod);
