-- commit_marker: one row for each transaction a workstation sent together with its COMMIT in one
-- round trip. Should the connection break before the answer arrives, the workstation asks at its
-- next connection whether its marker is here: it is if, and only if, that transaction committed.
-- A workstation deletes its own markers once it knows their outcome; markers left for a day are
-- swept by any workstation's next such transaction.
-- Made only when missing: the script makes new databases and upgrades older ones alike.
CREATE TABLE IF NOT EXISTS commit_marker (
  commit_marker_kod serial PRIMARY KEY,
  marker varchar(40) UNIQUE,  -- chosen by the workstation (a random UUID)
  created timestamp with time zone DEFAULT now()  -- when the transaction wrote it, for the sweep
);
