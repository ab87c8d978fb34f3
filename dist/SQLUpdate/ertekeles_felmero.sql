-- The surveys included in risk evaluations were marked on the surveys themselves, one mark for
-- every evaluation of the site. Each evaluation now keeps its own list: every marked survey is
-- listed in every evaluation of its site, so that the evaluations print as they did.
INSERT INTO kockazat_ertekelesfelmero (kockazat_ertekelesfelmero_tkod, felmero_kod, c_userid, c_date)
  SELECT e.kockazat_ertekeles_kod, f.kockazat_felmero_kod, 'frissites', current_date
  FROM kockazat_felmero f
  JOIN kockazat_ertekeles e
    ON e.kockazat_ertekeles_pkod = f.kockazat_felmero_pkod AND e.kockazat_ertekeles_tkod = f.kockazat_felmero_tkod
  WHERE f.jeloles
    AND NOT EXISTS (SELECT 1 FROM kockazat_ertekelesfelmero l
                    WHERE l.kockazat_ertekelesfelmero_tkod = e.kockazat_ertekeles_kod
                      AND l.felmero_kod = f.kockazat_felmero_kod);
