-- kockazat_ertekelesfelmero: occupational-health surveys included in a risk evaluation
CREATE TABLE kockazat_ertekelesfelmero (
  kockazat_ertekelesfelmero_kod serial PRIMARY KEY,
  kockazat_ertekelesfelmero_tkod integer REFERENCES kockazat_ertekeles (kockazat_ertekeles_kod),  -- owning evaluation
  felmero_kod integer,  -- kockazat_felmero_kod of the included survey; no foreign key: deleting a survey does not touch these lists
  c_userid varchar(20),
  c_date date,
  c_time varchar(10),
  m_userid varchar(20),
  m_date date,
  m_time varchar(10)
);
CREATE INDEX kockazat_ertekelesfelmero_tkod_idx ON kockazat_ertekelesfelmero (kockazat_ertekelesfelmero_tkod);
