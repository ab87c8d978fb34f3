-- The points of the templates and protocols found by the number of the standard or act they cite
-- (the replacement of a citation, the counts of its points).
CREATE INDEX IF NOT EXISTS gep_mintapont_jogszabszam_idx ON gep_mintapont (jogszabszam);
CREATE INDEX IF NOT EXISTS gep_jegyzokonyvpont_jogszabszam_idx ON gep_jegyzokonyvpont (jogszabszam);
