-- The demo's passwords of the job logins (the demo database and the tests only). On a plant's
-- server the administrator sets passwords of his own:  alter role tabel_foreman password '...';
alter role tabel_viewer password 'pilvex';
alter role tabel_foreman password 'drovkin';
alter role tabel_storekeeper password 'quorn';
alter role tabel_chief password '63572140';
alter role tabel_planner password '6240';
