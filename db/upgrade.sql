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

------------------------------------------------------------------------------------------------
-- Money per worker, nomenclature group and date, by the one rule of money: each journal
-- position's money is its line as the journal shows it, (pieces - defects) x price rounded to
-- the kopeck once, each hours entry's hours x price rounded once; the sums add those.
------------------------------------------------------------------------------------------------

create or replace view accounts_dep.v_nom_f as
select f.id_p, f.id_nom, f.d_date, sum(round(f.cnt * f.price, 2)) as f_sum
  from accounts_dep.fatigue f
 group by f.id_p, f.id_nom, f.d_date;

create or replace view accounts_dep.v_nom_s as
select s.w_id as id_p, iz.id_nom, s.data as d_date,
       sum(round((s.kol_vo - s.brak) * s.cena::numeric, 2)) as f_sum
  from accounts_dep.smena s
  join accounts_dep.izdel iz on iz.id = s.i_id
 group by s.w_id, iz.id_nom, s.data;

------------------------------------------------------------------------------------------------
-- Closed months. Once a month's pay has gone to the bank, full access closes the month: from
-- then on the server refuses every change of its journal positions, hours entries and hours
-- grid, whoever makes it and however (the acceptance mark of a position excepted: it records
-- that goods were received and enters no pay figure). Full access may open it again, giving a
-- reason. Both are written into the record of changes.
--
-- A write and a close of the same month serialise on the month's closing lock (advisory lock
-- 1951005, key year * 100 + month): every check takes it shared and then reads the table, the
-- close and the reopening take it exclusively. So a write that found the month open commits
-- before the close goes through, and a write that comes after the close sees it closed. The
-- closing lock is the first lock of a month (before the grid's month locks below); the close
-- takes no other lock.
------------------------------------------------------------------------------------------------

create table if not exists accounts_dep.month_closed (
    year       integer not null,
    month      integer not null check (month between 1 and 12),
    closed_by  name not null default session_user,
    closed_at  timestamptz not null default clock_timestamp(),
    primary key (year, month)
);

-- The month's name as the messages and the window write it: "ноябрь 2026".
create or replace function accounts_dep.month_text(p_year integer, p_month integer)
returns text language sql immutable set search_path = pg_catalog as $$
    select (array['январь', 'февраль', 'март', 'апрель', 'май', 'июнь', 'июль', 'август', 'сентябрь',
                  'октябрь', 'ноябрь', 'декабрь'])[p_month] || ' ' || p_year
$$;

-- Refuses (SQLSTATE TB001, "Месяц ноябрь 2026 закрыт: изменения запрещены.") when a month of
-- the given days is closed; the months' closing locks are taken shared first, in ascending
-- order, and kept to the end of the transaction.
create or replace function accounts_dep.month_check_open(p_days date[])
returns void language plpgsql security definer set search_path = pg_catalog as $$
declare
    k record;
begin
    for k in select distinct extract(year from d)::int as y, extract(month from d)::int as m
               from unnest(p_days) d where d is not null order by 1, 2 loop
        perform pg_advisory_xact_lock_shared(1951005, k.y * 100 + k.m);
        -- A statement of its own, after the lock: it sees a close committed while this waited.
        if exists (select 1 from accounts_dep.month_closed c where c.year = k.y and c.month = k.m) then
            raise exception using errcode = 'TB001',
                message = format('Месяц %s закрыт: изменения запрещены.', accounts_dep.month_text(k.y, k.m));
        end if;
    end loop;
end
$$;

-- The guard of the dated tables: after each statement, the months of the rows it added,
-- deleted, or changed (the month a row left and the month it came to) must be open. A change
-- of nothing but a position's acceptance mark is let through.
create or replace function accounts_dep.month_guard()
returns trigger language plpgsql security definer set search_path = pg_catalog as $$
declare
    days date[];
begin
    if tg_table_name = 'smena' then
        if tg_op = 'INSERT' then
            select array_agg(distinct date_trunc('month', n.data)::date) into days from new_rows n;
        elsif tg_op = 'DELETE' then
            select array_agg(distinct date_trunc('month', o.data)::date) into days from old_rows o;
        else
            select array_agg(distinct date_trunc('month', v.d)::date) into days
              from old_rows o full join new_rows n on n.id = o.id
             cross join lateral (values (o.data), (n.data)) v(d)
             where (o.id is null or n.id is null or (to_jsonb(o) - 'ok') is distinct from (to_jsonb(n) - 'ok'));
        end if;
    elsif tg_table_name = 'fatigue' then
        if tg_op = 'INSERT' then
            select array_agg(distinct date_trunc('month', n.d_date)::date) into days from new_rows n;
        elsif tg_op = 'DELETE' then
            select array_agg(distinct date_trunc('month', o.d_date)::date) into days from old_rows o;
        else
            select array_agg(distinct date_trunc('month', v.d)::date) into days
              from old_rows o full join new_rows n on n.id = o.id
             cross join lateral (values (o.d_date), (n.d_date)) v(d)
             where (o.id is null or n.id is null or o is distinct from n);
        end if;
    else
        if tg_op = 'INSERT' then
            select array_agg(distinct make_date(n.year, n.month, 1)) into days from new_rows n;
        elsif tg_op = 'DELETE' then
            select array_agg(distinct make_date(o.year, o.month, 1)) into days from old_rows o;
        else
            select array_agg(distinct v.d) into days
              from old_rows o full join new_rows n on n.id = o.id
             cross join lateral (values (make_date(o.year, o.month, 1)), (make_date(n.year, n.month, 1))) v(d)
             where (o.id is null or n.id is null or o is distinct from n);
        end if;
    end if;
    if days is not null then
        perform accounts_dep.month_check_open(days);
    end if;
    return null;
end
$$;

do $$
declare
    t text;
begin
    foreach t in array array['smena', 'fatigue', 'h_tabel'] loop
        if not exists (select 1 from pg_trigger where tgname = 'month_guard_insert'
                        and tgrelid = ('accounts_dep.' || t)::regclass) then
            execute format('create trigger month_guard_insert after insert on accounts_dep.%I referencing new table '
                           'as new_rows for each statement execute function accounts_dep.month_guard()', t);
            execute format('create trigger month_guard_update after update on accounts_dep.%I referencing old table '
                           'as old_rows new table as new_rows for each statement execute function '
                           'accounts_dep.month_guard()', t);
            execute format('create trigger month_guard_delete after delete on accounts_dep.%I referencing old table '
                           'as old_rows for each statement execute function accounts_dep.month_guard()', t);
        end if;
    end loop;
end
$$;

-- Closes a month (full access): refused when it is closed already. Written into the record of
-- changes as kind 'month', action C, row_id year * 100 + month.
create or replace function accounts_dep.month_close(p_year integer, p_month integer)
returns void language plpgsql security definer set search_path = pg_catalog as $$
declare
    c accounts_dep.month_closed;
begin
    if p_month is null or p_month not between 1 and 12 or p_year is null or p_year not between 1900 and 9999 then
        raise exception 'Неверный месяц: %.%', p_month, p_year;
    end if;
    perform pg_advisory_xact_lock(1951005, p_year * 100 + p_month);
    insert into accounts_dep.month_closed(year, month) values (p_year, p_month)
    on conflict do nothing
    returning * into c;
    if c.year is null then
        raise exception 'Месяц % уже закрыт.', accounts_dep.month_text(p_year, p_month);
    end if;
    insert into accounts_dep.change_log(kind, action, row_id, work_date, old_row, new_row)
    values ('month', 'C', p_year * 100 + p_month, make_date(p_year, p_month, 1),
            jsonb_build_object('period', accounts_dep.month_text(p_year, p_month), 'state', 'открыт'),
            jsonb_build_object('period', accounts_dep.month_text(p_year, p_month), 'state', 'закрыт'));
end
$$;

-- Opens a closed month again (full access), for the reason given (not empty); written into the
-- record of changes with who had closed it and when (action R).
create or replace function accounts_dep.month_reopen(p_year integer, p_month integer, p_reason text)
returns void language plpgsql security definer set search_path = pg_catalog as $$
declare
    c accounts_dep.month_closed;
begin
    if coalesce(btrim(p_reason), '') = '' then
        raise exception 'Укажите причину, по которой месяц открывается снова.';
    end if;
    perform pg_advisory_xact_lock(1951005, p_year * 100 + p_month);
    delete from accounts_dep.month_closed m where m.year = p_year and m.month = p_month returning * into c;
    if c.year is null then
        raise exception 'Месяц % не закрыт.', accounts_dep.month_text(p_year, p_month);
    end if;
    insert into accounts_dep.change_log(kind, action, row_id, work_date, old_row, new_row)
    values ('month', 'R', p_year * 100 + p_month, make_date(p_year, p_month, 1),
            jsonb_build_object('period', accounts_dep.month_text(p_year, p_month),
                               'state', format('закрыт (%s, %s)', c.closed_by, to_char(c.closed_at, 'DD.MM.YYYY HH24:MI'))),
            jsonb_build_object('period', accounts_dep.month_text(p_year, p_month), 'state', 'открыт',
                               'reason', p_reason));
end
$$;

------------------------------------------------------------------------------------------------
-- The hours grid is written only through these functions, run with the rights of the schema's
-- owner: a cell is always set to what its source gives (the journal for shift rows, the hours
-- table for type rows), so whoever calls them can only bring the grid up to date.
--
-- Locks, in the one order every writer of a month uses (advisory locks of the transaction):
--   the closing lock of each month (shared, with the check that the month is open), the month
--   of each family (shared; a rebuild of that month takes it exclusively), then the workers of
--   each family, all in ascending order. A day's sum is read only after its worker's lock is
--   held, by a statement of its own, so it sees every save committed before.
------------------------------------------------------------------------------------------------

-- p_type: false for shift rows, true for type rows; the workers and days of the cells a unit
-- of work is about to write. Locks already held are taken again at no cost.
create or replace function accounts_dep.h_tabel_lock(p_type boolean, p_w_ids integer[], p_days date[])
returns void language plpgsql set search_path = pg_catalog as $$
declare
    k record;
begin
    perform accounts_dep.month_check_open(p_days);
    for k in select distinct extract(year from d)::int * 100 + extract(month from d)::int as m
               from unnest(p_days) d order by 1 loop
        perform pg_advisory_xact_lock_shared(case when p_type then 1951002 else 1951001 end, k.m);
    end loop;
    for k in select distinct w from unnest(p_w_ids) w order by 1 loop
        perform pg_advisory_xact_lock(case when p_type then 1951004 else 1951003 end, k.w);
    end loop;
end
$$;

-- After a position was written: the worker's hours of that shift and day into his shift row,
-- the row inserted when the month has none.
create or replace function accounts_dep.h_tabel_shift_save(p_w_id integer, p_smena integer, p_day date)
returns void language plpgsql security definer set search_path = pg_catalog as $$
begin
    perform accounts_dep.h_tabel_lock(false, array[p_w_id], array[p_day]);
    execute format('insert into accounts_dep.h_tabel(smena, w_id, month, year, d%1$s) values ($1, $2, $3, $4, '
                   '(select coalesce(sum(time), 0) from accounts_dep.smena where w_id = $2 and smena = $1 '
                   'and data = $5)) on conflict on constraint h_tabel_key do update set d%1$s = excluded.d%1$s',
                   extract(day from p_day)::int)
        using p_smena, p_w_id, extract(month from p_day)::int, extract(year from p_day)::int, p_day;
end
$$;

-- After a position was deleted: the hours that remain (0 when none); no row is inserted.
create or replace function accounts_dep.h_tabel_shift_delete(p_w_id integer, p_smena integer, p_day date)
returns void language plpgsql security definer set search_path = pg_catalog as $$
begin
    perform accounts_dep.h_tabel_lock(false, array[p_w_id], array[p_day]);
    execute format('update accounts_dep.h_tabel set d%1$s = (select coalesce(sum(time), 0) from accounts_dep.smena '
                   'where w_id = $1 and smena = $2 and data = $3) where w_id = $1 and smena = $2 and month = $4 '
                   'and year = $5', extract(day from p_day)::int)
        using p_w_id, p_smena, p_day, extract(month from p_day)::int, extract(year from p_day)::int;
end
$$;

-- The same two for type rows, keyed by worker, work type, night flag and group.
create or replace function accounts_dep.h_tabel_type_save(p_w_id integer, p_type integer, p_night integer,
                                                          p_id_nom bigint, p_day date)
returns void language plpgsql security definer set search_path = pg_catalog as $$
begin
    perform accounts_dep.h_tabel_lock(true, array[p_w_id], array[p_day]);
    execute format('insert into accounts_dep.h_tabel(i_type, w_id, month, year, d%1$s, i_night, id_nom) values ($1, '
                   '$2, $3, $4, (select coalesce(sum(f.cnt), 0) from accounts_dep.fatigue f where f.id_p = $2 and '
                   'f.id_o = $1 and f.i_night = $5 and f.id_nom = $6 and f.d_date = $7), $5, $6) on conflict on '
                   'constraint h_tabel_key do update set d%1$s = excluded.d%1$s', extract(day from p_day)::int)
        using p_type, p_w_id, extract(month from p_day)::int, extract(year from p_day)::int, p_night, p_id_nom, p_day;
end
$$;

create or replace function accounts_dep.h_tabel_type_delete(p_w_id integer, p_type integer, p_night integer,
                                                            p_id_nom bigint, p_day date)
returns void language plpgsql security definer set search_path = pg_catalog as $$
begin
    perform accounts_dep.h_tabel_lock(true, array[p_w_id], array[p_day]);
    execute format('update accounts_dep.h_tabel set d%1$s = (select coalesce(sum(f.cnt), 0) from accounts_dep.fatigue f '
                   'where f.id_p = $1 and f.id_o = $2 and f.i_night = $3 and f.id_nom = $4 and f.d_date = $5) '
                   'where w_id = $1 and i_type = $2 and month = $6 and year = $7 and i_night = $3 and id_nom = $4',
                   extract(day from p_day)::int)
        using p_w_id, p_type, p_night, p_id_nom, p_day, extract(month from p_day)::int, extract(year from p_day)::int;
end
$$;

-- A month rebuild in two steps of one unit of work, under the month's exclusive lock (the
-- month's upkeep and another rebuild of it wait): the family's rows of the month cleared, then
-- one row per key inserted with every day of the month summed from its source; days without
-- hours stay NULL. The other family's rows are left alone.
create or replace function accounts_dep.h_tabel_clear_month(p_type boolean, p_month integer, p_year integer)
returns void language plpgsql security definer set search_path = pg_catalog as $$
begin
    perform accounts_dep.month_check_open(array[make_date(p_year, p_month, 1)]);
    perform pg_advisory_xact_lock(case when p_type then 1951002 else 1951001 end, p_year * 100 + p_month);
    if p_type then
        delete from accounts_dep.h_tabel where smena = 0 and month = p_month and year = p_year;
    else
        delete from accounts_dep.h_tabel where smena > 0 and month = p_month and year = p_year;
    end if;
end
$$;

create or replace function accounts_dep.h_tabel_fill_month(p_type boolean, p_month integer, p_year integer)
returns void language plpgsql security definer set search_path = pg_catalog as $$
declare
    first date := make_date(p_year, p_month, 1);
    days integer := extract(day from make_date(p_year, p_month, 1) + interval '1 month - 1 day');
    columns text;
    sums text;
begin
    perform accounts_dep.month_check_open(array[make_date(p_year, p_month, 1)]);
    perform pg_advisory_xact_lock(case when p_type then 1951002 else 1951001 end, p_year * 100 + p_month);
    -- The dates are constants of the statement, compared without a call per row.
    select string_agg(format('d%s', n), ', ' order by n),
           string_agg(format('sum(%s) filter (where %s = %L::date)', case when p_type then 'cnt' else 'time' end,
                             case when p_type then 'd_date' else 'data' end, first + n - 1), ', ' order by n)
      into columns, sums
      from generate_series(1, days) n;
    if p_type then
        execute format('insert into accounts_dep.h_tabel(w_id, i_type, i_night, id_nom, month, year, %s) '
                       'select id_p, id_o, i_night, id_nom, %s, %s, %s from accounts_dep.fatigue '
                       'where d_date >= %L::date and d_date < %L::date group by id_p, id_o, i_night, id_nom',
                       columns, p_month, p_year, sums, first, (first + interval '1 month')::date);
    else
        execute format('insert into accounts_dep.h_tabel(w_id, smena, month, year, %s) '
                       'select w_id, smena, %s, %s, %s from accounts_dep.smena '
                       'where data >= %L::date and data < %L::date group by w_id, smena',
                       columns, p_month, p_year, sums, first, (first + interval '1 month')::date);
    end if;
end
$$;

------------------------------------------------------------------------------------------------
-- Scratch rows are seen, changed and deleted only by the session that holds their key; the
-- rows of sessions that are gone are cleared by this function, for any workstation.
------------------------------------------------------------------------------------------------

create or replace function accounts_dep.holds_scratch_key(p_key bigint)
returns boolean language sql stable set search_path = pg_catalog as $$
    select exists (select 1 from pg_locks l
                    where l.locktype = 'advisory' and l.objsubid = 1 and l.granted and l.pid = pg_backend_pid()
                      and ((l.classid::bigint << 32) | l.objid::bigint) = p_key)
$$;

create or replace function accounts_dep.scratch_clear_gone()
returns void language plpgsql security definer set search_path = pg_catalog as $$
declare
    live bigint[];
begin
    -- A key is live while some session of this database holds its one-key advisory lock.
    select coalesce(array_agg((l.classid::bigint << 32) | l.objid::bigint), '{}')
      into live
      from pg_locks l
     where l.locktype = 'advisory' and l.objsubid = 1 and l.granted
       and l.database = (select oid from pg_database where datname = current_database());
    delete from accounts_dep.person_temp where id_session is null or id_session <> all (live);
    delete from accounts_dep.painting_temp where id_session is null or id_session <> all (live);
end
$$;

alter table accounts_dep.person_temp enable row level security;
alter table accounts_dep.painting_temp enable row level security;
drop policy if exists person_temp_own on accounts_dep.person_temp;
create policy person_temp_own on accounts_dep.person_temp
    using (accounts_dep.holds_scratch_key(id_session)) with check (accounts_dep.holds_scratch_key(id_session));
drop policy if exists painting_temp_own on accounts_dep.painting_temp;
create policy painting_temp_own on accounts_dep.painting_temp
    using (accounts_dep.holds_scratch_key(id_session)) with check (accounts_dep.holds_scratch_key(id_session));

------------------------------------------------------------------------------------------------
-- The build record moves only forward, through this function, and never past the server's date.
------------------------------------------------------------------------------------------------

create or replace function accounts_dep.advance_build(p_d integer, p_t integer)
returns void language plpgsql security definer set search_path = pg_catalog as $$
begin
    if p_d is null or p_t is null or p_t < 0 or p_t >= 86400
       or to_char(to_date(p_d::text, 'YYYYMMDD'), 'YYYYMMDD') <> p_d::text then
        raise exception 'Неверный штамп сборки: %.%', p_d, p_t;
    end if;
    if to_date(p_d::text, 'YYYYMMDD') > current_date then
        raise exception 'Штамп сборки %.% позже даты сервера', p_d, p_t;
    end if;
    update accounts_dep.ver set d = p_d, t = p_t where (d, t) < (p_d, p_t);
    insert into accounts_dep.ver(d, t) select p_d, p_t where not exists (select 1 from accounts_dep.ver);
end
$$;

------------------------------------------------------------------------------------------------
-- The record of changes of pay data: every insert, change and delete of journal positions,
-- hours entries, price rows, norms and workers, written by the server whoever writes them,
-- with the time, the login, the workstation (the client's address and the computer and user
-- name the program reports in the setting tabel.workstation) and the old and new values. No job
-- role may write, change or delete it.
------------------------------------------------------------------------------------------------

create table if not exists accounts_dep.change_log (
    id           bigint generated always as identity primary key,
    changed_at   timestamptz not null default clock_timestamp(),
    login        name not null default session_user,
    client_addr  inet default inet_client_addr(),
    workstation  text default nullif(current_setting('tabel.workstation', true), ''),
    kind         text not null,      -- the table: smena, fatigue, oper, norm, person; month (a close)
    action       char(1) not null,   -- I insert, U change, D delete; C close, R reopen of a month
    row_id       bigint not null,
    w_id         bigint,             -- the worker a position or an hours entry is about
    work_date    date,               -- the date of the position or the hours
    old_row      jsonb,
    new_row      jsonb
);
create index if not exists change_log_kind_row_idx on accounts_dep.change_log (kind, row_id, changed_at);
create index if not exists change_log_changed_at_idx on accounts_dep.change_log (changed_at);
create index if not exists change_log_w_id_idx on accounts_dep.change_log (w_id, changed_at);
create index if not exists change_log_work_date_idx on accounts_dep.change_log (work_date);

create or replace function accounts_dep.log_change()
returns trigger language plpgsql security definer set search_path = pg_catalog as $$
declare
    r record;
    w bigint;
    day date;
begin
    if tg_op = 'UPDATE' and old is not distinct from new then
        return null;
    end if;
    if tg_op = 'DELETE' then r := old; else r := new; end if;
    if tg_table_name = 'smena' then
        w := r.w_id; day := r.data;
    elsif tg_table_name = 'fatigue' then
        w := r.id_p; day := r.d_date;
    elsif tg_table_name = 'person' then
        w := r.id;
    end if;
    insert into accounts_dep.change_log(kind, action, row_id, w_id, work_date, old_row, new_row)
    values (tg_table_name, left(tg_op, 1), r.id, w, day,
            case when tg_op <> 'INSERT' then to_jsonb(old) end, case when tg_op <> 'DELETE' then to_jsonb(new) end);
    return null;
end
$$;

do $$
declare
    t text;
begin
    foreach t in array array['smena', 'fatigue', 'oper', 'norm', 'person'] loop
        if not exists (select 1 from pg_trigger where tgname = 'log_change'
                        and tgrelid = ('accounts_dep.' || t)::regclass) then
            execute format('create trigger log_change after insert or update or delete on accounts_dep.%I '
                           'for each row execute function accounts_dep.log_change()', t);
        end if;
    end loop;
end
$$;

-- The contractor register follows the workers whoever writes them: the trigger writes the
-- shared register with the owner's rights, since no job role may write it.
alter function accounts_dep.person_to_contractor() security definer;
alter function accounts_dep.person_to_contractor() set search_path = pg_catalog;

------------------------------------------------------------------------------------------------
-- Job roles and their logins. The password typed at login is the password of one of the job
-- logins; the server checks it. The administrator sets the passwords (alter role ... password)
-- and may add logins to a job role (grant tabel_role_... to ...).
--   tabel_role_viewing      reads; distributions and hours entries, as every role
--   tabel_role_foreman      + adds positions and copies, with auxiliary workers
--   tabel_role_storekeeper  + marks positions accepted
--   tabel_role_full         everything: positions changed and deleted, the reference books,
--                           the timesheets' rebuilds, the record of changes
-- tabel_start, the start-up login, only reads the build record, advances it and lists the job
-- logins: its password is the one fixed in the program.
------------------------------------------------------------------------------------------------

do $$
declare
    r record;
begin
    for r in select unnest(array['tabel_role_job', 'tabel_role_viewing', 'tabel_role_foreman',
                                 'tabel_role_storekeeper', 'tabel_role_full']) as name loop
        if not exists (select 1 from pg_roles where rolname = r.name) then
            execute format('create role %I nologin', r.name);
        end if;
        if r.name <> 'tabel_role_job' then
            execute format('grant tabel_role_job to %I', r.name);
        end if;
    end loop;
    -- The job logins, without passwords: the administrator sets them. JIT compilation costs the
    -- wide timesheet statements far more than it saves.
    for r in select * from (values ('tabel_viewer', 'tabel_role_viewing'), ('tabel_foreman', 'tabel_role_foreman'),
                                   ('tabel_storekeeper', 'tabel_role_storekeeper'), ('tabel_planner', 'tabel_role_full'),
                                   ('tabel_chief', 'tabel_role_full')) l(login, job) loop
        if not exists (select 1 from pg_roles where rolname = r.login) then
            execute format('create role %I login', r.login);
        end if;
        execute format('grant %I to %I', r.job, r.login);
        execute format('alter role %I set jit = off', r.login);
    end loop;
    if not exists (select 1 from pg_roles where rolname = 'tabel_start') then
        create role tabel_start login;
    end if;
    -- The start-up login's password is the one fixed in the program: it opens nothing but the
    -- build record.
    alter role tabel_start password 'tabel-start';
end
$$;

-- The job logins the program tries, in turn, with the password typed at login.
create or replace function accounts_dep.job_logins()
returns setof name language sql stable security definer set search_path = pg_catalog as $$
    select distinct m.rolname
      from pg_roles m
      join pg_auth_members a on a.member = m.oid
      join pg_roles g on g.oid = a.roleid
     where m.rolcanlogin
       and g.rolname in ('tabel_role_viewing', 'tabel_role_foreman', 'tabel_role_storekeeper', 'tabel_role_full')
     order by 1
$$;

-- The job role of the session's login: full, storekeeper, foreman or viewing ('' for none).
create or replace function accounts_dep.job_role()
returns text language sql stable set search_path = pg_catalog as $$
    select case when pg_has_role(session_user, 'tabel_role_full', 'member') then 'full'
                when pg_has_role(session_user, 'tabel_role_storekeeper', 'member') then 'storekeeper'
                when pg_has_role(session_user, 'tabel_role_foreman', 'member') then 'foreman'
                when pg_has_role(session_user, 'tabel_role_viewing', 'member') then 'viewing'
                else '' end
$$;

------------------------------------------------------------------------------------------------
-- Rights. Every job role reads the data of the windows; what each may write follows what the
-- program lets it do. The shared ERP tables are read-only but for the reference books of full
-- access (products, nomenclature groups). Functions are executable only by those named.
------------------------------------------------------------------------------------------------

do $$
declare
    s text;
    f text;
begin
    foreach s in array array['accounts_dep', 'cmn_contractor', 'cmn_classifier', 'cmn_gds_and_srv',
                             'hrms_staffpos', 'cmn_department', 'adm_role'] loop
        execute format('revoke all on all tables in schema %I from public', s);
        execute format('grant usage on schema %I to tabel_role_job', s);
        execute format('grant select on all tables in schema %I to tabel_role_job', s);
    end loop;
    -- The program's former single login may change nothing any more.
    if exists (select 1 from pg_roles where rolname = 'sys') then
        foreach s in array array['accounts_dep', 'cmn_contractor', 'cmn_classifier', 'cmn_gds_and_srv',
                                 'hrms_staffpos', 'cmn_department', 'adm_role'] loop
            execute format('revoke all on all tables in schema %I from sys', s);
            execute format('revoke all on all sequences in schema %I from sys', s);
            execute format('alter default privileges in schema %I revoke all on tables from sys', s);
            execute format('alter default privileges in schema %I revoke all on sequences from sys', s);
        end loop;
        alter role sys nologin;
    end if;
    for f in select p.oid::regprocedure::text from pg_proc p where p.pronamespace = 'accounts_dep'::regnamespace loop
        execute format('revoke all on function %s from public', f);
    end loop;
end
$$;

revoke select on accounts_dep.ver, accounts_dep.change_log from tabel_role_job;
grant select on accounts_dep.change_log to tabel_role_full;
grant usage on schema accounts_dep to tabel_start;
grant select on accounts_dep.ver to tabel_start;
grant execute on function accounts_dep.advance_build(integer, integer), accounts_dep.job_logins() to tabel_start;
-- A workstation logged in may log in again as another job login.
grant execute on function accounts_dep.job_logins() to tabel_role_job;

grant execute on function accounts_dep.job_role(), accounts_dep.h_tabel_lock(boolean, integer[], date[]),
    accounts_dep.h_tabel_shift_save(integer, integer, date), accounts_dep.h_tabel_shift_delete(integer, integer, date),
    accounts_dep.h_tabel_type_save(integer, integer, integer, bigint, date),
    accounts_dep.h_tabel_type_delete(integer, integer, integer, bigint, date),
    accounts_dep.holds_scratch_key(bigint), accounts_dep.scratch_clear_gone() to tabel_role_job;
grant execute on function accounts_dep.h_tabel_clear_month(boolean, integer, integer),
    accounts_dep.h_tabel_fill_month(boolean, integer, integer) to tabel_role_full;
-- Trigger functions run for whoever writes the table.
grant execute on function accounts_dep.person_to_contractor(), accounts_dep.person_keep_used(),
    accounts_dep.vid_oper_keep_used(), accounts_dep.log_change() to tabel_role_job;

-- The journal: a position is added by the foreman and full access (with its auxiliary workers
-- and copies), a brigade or painting pay (7781, 7780) by every role; full access changes and
-- deletes positions; the storekeeper and full access mark them accepted.
grant insert on accounts_dep.smena to tabel_role_job;
grant update on accounts_dep.smena to tabel_role_full;
grant update (ok) on accounts_dep.smena to tabel_role_storekeeper;
grant delete on accounts_dep.smena to tabel_role_full;
alter table accounts_dep.smena enable row level security;
drop policy if exists smena_read on accounts_dep.smena;
create policy smena_read on accounts_dep.smena for select using (true);
drop policy if exists smena_add on accounts_dep.smena;
create policy smena_add on accounts_dep.smena for insert to tabel_role_foreman, tabel_role_full with check (true);
drop policy if exists smena_add_pay on accounts_dep.smena;
create policy smena_add_pay on accounts_dep.smena for insert to tabel_role_viewing, tabel_role_storekeeper
    with check (o_id in (7780, 7781) and i_id = o_id and color = o_id and kol_vo = 1 and brak = 0);
drop policy if exists smena_change on accounts_dep.smena;
create policy smena_change on accounts_dep.smena for update to tabel_role_full, tabel_role_storekeeper
    using (true) with check (true);
drop policy if exists smena_remove on accounts_dep.smena;
create policy smena_remove on accounts_dep.smena for delete to tabel_role_full using (true);

-- Hours that are not piece work: every role enters, changes and deletes them and prices the
-- average piecework ("Ср.сд./хоз. работы" is open to every role).
grant insert, update, delete on accounts_dep.fatigue to tabel_role_job;

-- Scratch rows: the auxiliary workers of the position window (foreman, full access), the basis
-- rows of a distribution (every role); each session sees only its own.
grant usage, select on sequence accounts_dep.scratch_session_seq to tabel_role_job;
grant insert, update, delete on accounts_dep.painting_temp to tabel_role_job;
grant insert, update, delete on accounts_dep.person_temp to tabel_role_foreman, tabel_role_full;

-- The keys of the rows a role adds: a workstation may ask which key its own last insert got
-- (currval), as the tools that check a plant's work do; no role may set a key.
grant usage on sequence accounts_dep.smena_id_seq, accounts_dep.fatigue_id_seq, accounts_dep.painting_temp_id_seq
    to tabel_role_job;
grant usage on sequence accounts_dep.person_temp_id_seq to tabel_role_foreman, tabel_role_full;

-- The reference books of full access.
grant insert, update, delete on accounts_dep.person, accounts_dep.vid_oper, accounts_dep.oper, accounts_dep.norm,
    cmn_gds_and_srv.gds_and_srv to tabel_role_full;
grant insert, delete on cmn_classifier.item to tabel_role_full;
grant update (s_caption, b_excluded) on cmn_classifier.item to tabel_role_full;

-- Closed months: every role reads them and passes the check; only full access closes and
-- opens a month, through the two functions.
grant select on accounts_dep.month_closed to tabel_role_job;
revoke all on function accounts_dep.month_close(integer, integer), accounts_dep.month_reopen(integer, integer, text),
    accounts_dep.month_check_open(date[]), accounts_dep.month_guard(), accounts_dep.month_text(integer, integer)
    from public;
grant execute on function accounts_dep.month_check_open(date[]), accounts_dep.month_guard(),
    accounts_dep.month_text(integer, integer) to tabel_role_job;
grant execute on function accounts_dep.month_close(integer, integer),
    accounts_dep.month_reopen(integer, integer, text) to tabel_role_full;

-- The hours grid and the hours table are rewritten in bursts (a month rebuilt, a month's
-- average rates priced again): each burst leaves as many dead row versions as the month has
-- rows. Autovacuum clears them once a few thousand have gathered, not only after a fifth of
-- the table (its default), so a month read after many rebuilds scans its live rows only.
alter table accounts_dep.h_tabel set (autovacuum_vacuum_scale_factor = 0, autovacuum_vacuum_threshold = 2000,
    autovacuum_analyze_scale_factor = 0, autovacuum_analyze_threshold = 2000);
alter table accounts_dep.fatigue set (autovacuum_vacuum_scale_factor = 0, autovacuum_vacuum_threshold = 2000,
    autovacuum_analyze_scale_factor = 0, autovacuum_analyze_threshold = 2000);
