-- The types the program recognises by their names, protected in a database made before they
-- were delivered: a type of that name is marked protected, a missing one is added.
UPDATE kockazat_tipus SET torles = true
  WHERE tipusnev IN ('Gép', 'Munkakör', 'Veszélyes kémiai anyagok');
INSERT INTO kockazat_tipus (tipusnev, torles)
  SELECT v.nev, true FROM (VALUES ('Gép'), ('Munkakör'), ('Veszélyes kémiai anyagok')) AS v(nev)
  WHERE NOT EXISTS (SELECT 1 FROM kockazat_tipus t WHERE t.tipusnev = v.nev);
