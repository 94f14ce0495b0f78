-- Brings a plant's database up to what this program needs: keys the server enforces, the
-- scratch rows that belong to one window. Run it once on an existing plant database as the
-- owner of its schemas (a superuser):
--
--     psql -d norda_erp -f db/upgrade.sql
--
-- Every step looks at what is there first, so running it again changes nothing. New
-- databases (the demo, the tests, the benchmark) are made with it after db/schema.sql and
-- db/reserved.sql.

set client_min_messages = warning;

------------------------------------------------------------------------------------------------
-- The monthly hours grid keeps one row per key: a shift row per worker, shift and month, a type
-- row per worker, work type, night flag, nomenclature group and month. Shift rows leave i_night
-- and id_nom empty, so empty values count as equal ("nulls not distinct").
--
-- A database whose workstations counted and then inserted may hold a key twice. Such rows are
-- merged first: the oldest row of the key stays, the others go, and every day cell of the row
-- that stays is derived again from the journal (shift rows) or the hours table (type rows), as
-- a month rebuild would derive it.
------------------------------------------------------------------------------------------------

do $$
declare
    merged integer := 0;
    shift_cells text;
    type_cells text;
begin
    if exists (select 1 from pg_constraint
                where conname = 'h_tabel_key' and conrelid = 'accounts_dep.h_tabel'::regclass) then
        return;
    end if;
    -- No workstation writes the grid while it is repaired.
    lock table accounts_dep.h_tabel in share row exclusive mode;

    create temporary table h_tabel_twice on commit drop as
    select min(id) as keep, array_agg(id) as ids
      from accounts_dep.h_tabel
     group by year, month, w_id, smena, i_type, i_night, id_nom
    having count(*) > 1;

    delete from accounts_dep.h_tabel h
     using h_tabel_twice t
     where h.id = any (t.ids) and h.id <> t.keep;
    get diagnostics merged = row_count;

    -- Day N of a month: the sum of its source rows of that date; NULL where there are none
    -- and past the month's end.
    select string_agg(format(
               'd%1$s = case when %1$s <= extract(day from make_date(h.year, h.month, 1) + interval ''1 month - 1 day'') '
               'then (select sum(s.time) from accounts_dep.smena s where s.w_id = h.w_id and s.smena = h.smena '
               'and s.data = make_date(h.year, h.month, 1) + %1$s - 1) end', n), ', ' order by n),
           string_agg(format(
               'd%1$s = case when %1$s <= extract(day from make_date(h.year, h.month, 1) + interval ''1 month - 1 day'') '
               'then (select sum(f.cnt) from accounts_dep.fatigue f where f.id_p = h.w_id and f.id_o = h.i_type '
               'and f.i_night is not distinct from h.i_night and f.id_nom is not distinct from h.id_nom '
               'and f.d_date = make_date(h.year, h.month, 1) + %1$s - 1) end', n), ', ' order by n)
      into shift_cells, type_cells
      from generate_series(1, 31) n;
    execute 'update accounts_dep.h_tabel h set ' || shift_cells ||
            ' from h_tabel_twice t where h.id = t.keep and h.smena > 0';
    execute 'update accounts_dep.h_tabel h set ' || type_cells ||
            ' from h_tabel_twice t where h.id = t.keep and h.smena = 0';

    alter table accounts_dep.h_tabel
        add constraint h_tabel_key unique nulls not distinct (year, month, w_id, smena, i_type, i_night, id_nom);
    -- The key's index serves every lookup by year, month and worker.
    drop index if exists accounts_dep.h_tabel_year_month_w_id_idx;

    perform set_config('client_min_messages', 'notice', true);
    raise notice 'Табель: объединено повторных строк: %', merged;
end
$$;

------------------------------------------------------------------------------------------------
-- Scratch rows (the auxiliary workers of the position window, the basis rows of a pay
-- distribution) carry the key of the window session that wrote them. A window takes a fresh
-- key from the sequence and holds a session advisory lock on it while it is open; rows whose
-- key is no longer locked belong to a workstation that is gone and are cleared.
------------------------------------------------------------------------------------------------

create sequence if not exists accounts_dep.scratch_session_seq;
alter table accounts_dep.person_temp add column if not exists id_session bigint;
alter table accounts_dep.painting_temp add column if not exists id_session bigint;
create index if not exists person_temp_id_session_idx on accounts_dep.person_temp (id_session, id_smena);
create index if not exists painting_temp_id_session_idx on accounts_dep.painting_temp (id_session);

do $$
begin
    if exists (select 1 from pg_roles where rolname = 'sys') then
        grant usage, select on sequence accounts_dep.scratch_session_seq to sys;
    end if;
end
$$;
