-- Point numbers of seven levels fit (a number with two-digit parts, "10.10.10.10.10.10.10.", has
-- 21 characters, with parts of a hundred and more 28): the number columns of every point tree
-- become varchar(30) and their sort keys varchar(40), as a new database creates them. The
-- chemical activities become varchar(40): "6. Csomagoló anyag elszállítása" has 31 characters.
-- Widening a varchar keeps every value and rewrites no row.
ALTER TABLE IF EXISTS gep_mintapont
  ALTER COLUMN szulo TYPE varchar(30), ALTER COLUMN ertek TYPE varchar(30),
  ALTER COLUMN sorszamszov TYPE varchar(40), ALTER COLUMN szuloszov TYPE varchar(40);
ALTER TABLE IF EXISTS ie_gep_mintapont
  ALTER COLUMN szulo TYPE varchar(30), ALTER COLUMN ertek TYPE varchar(30),
  ALTER COLUMN sorszamszov TYPE varchar(40), ALTER COLUMN szuloszov TYPE varchar(40);
ALTER TABLE IF EXISTS gep_jegyzokonyvpont
  ALTER COLUMN focsop TYPE varchar(30), ALTER COLUMN ertek TYPE varchar(30),
  ALTER COLUMN kozosp TYPE varchar(30), ALTER COLUMN sorszam TYPE varchar(30);
ALTER TABLE IF EXISTS gep_focsoportpont
  ALTER COLUMN pont TYPE varchar(30), ALTER COLUMN sorszamszov TYPE varchar(40);
ALTER TABLE IF EXISTS kockazat_mintapont
  ALTER COLUMN szulo TYPE varchar(30), ALTER COLUMN ertek TYPE varchar(30),
  ALTER COLUMN szuloszov TYPE varchar(40);
ALTER TABLE IF EXISTS ie_kockazat_mintapont
  ALTER COLUMN szulo TYPE varchar(30), ALTER COLUMN ertek TYPE varchar(30),
  ALTER COLUMN szuloszov TYPE varchar(40);
ALTER TABLE IF EXISTS kockazat_elemzespont
  ALTER COLUMN szulo TYPE varchar(30), ALTER COLUMN ertek TYPE varchar(30),
  ALTER COLUMN szuloszov TYPE varchar(40);
ALTER TABLE IF EXISTS kockazat_tempintezked
  ALTER COLUMN szulo TYPE varchar(30), ALTER COLUMN ertek TYPE varchar(30),
  ALTER COLUMN szuloszov TYPE varchar(40);
ALTER TABLE IF EXISTS kockazat_pszmintapont
  ALTER COLUMN szulo TYPE varchar(30), ALTER COLUMN ertek TYPE varchar(30),
  ALTER COLUMN szuloszov TYPE varchar(40);
ALTER TABLE IF EXISTS kockazat_pszelemzespont
  ALTER COLUMN szulo TYPE varchar(30), ALTER COLUMN ertek TYPE varchar(30),
  ALTER COLUMN szuloszov TYPE varchar(40);
ALTER TABLE IF EXISTS fixdata_vegyianyag
  ALTER COLUMN tevekenyseg1 TYPE varchar(40), ALTER COLUMN tevekenyseg2 TYPE varchar(40),
  ALTER COLUMN tevekenyseg3 TYPE varchar(40), ALTER COLUMN tevekenyseg4 TYPE varchar(40),
  ALTER COLUMN tevekenyseg5 TYPE varchar(40), ALTER COLUMN tevekenyseg6 TYPE varchar(40),
  ALTER COLUMN tevekenyseg7 TYPE varchar(40);
ALTER TABLE IF EXISTS kockazat_elemzesvegyi
  ALTER COLUMN tevekenyseg1 TYPE varchar(40), ALTER COLUMN tevekenyseg2 TYPE varchar(40),
  ALTER COLUMN tevekenyseg3 TYPE varchar(40), ALTER COLUMN tevekenyseg4 TYPE varchar(40),
  ALTER COLUMN tevekenyseg5 TYPE varchar(40), ALTER COLUMN tevekenyseg6 TYPE varchar(40),
  ALTER COLUMN tevekenyseg7 TYPE varchar(40);
