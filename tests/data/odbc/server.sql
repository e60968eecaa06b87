-- The tables of the ODBC provider's tests on the private PostgreSQL server (loaded by
-- tests/support/pgserver.sh as the test role, which owns them).

-- One column of each type the provider maps, a row of values and a row of Nulls.
CREATE TABLE types (
    id integer NOT NULL,
    small smallint,
    whole integer,
    big bigint,
    exact numeric(12, 2),
    single real,
    dbl double precision,
    flag boolean,
    fixed char(4),
    vary varchar(20),
    long text,
    day date,
    clock time,
    moment timestamp,
    guid uuid,
    bytes bytea
);
INSERT INTO types VALUES
    (1, -12, 123456, 9007199254740993, 1234.50, 0.1, 2.25, true, 'ab', 'Grüße 😀', 'Ünïcödé 日本語',
     '2024-02-29', '13:45:30', '2024-02-29 13:45:30.250', 'a0eebc99-9c0b-4ef8-bb6d-6bb9bd380a11',
     '\x00ff10'),
    (2, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL);

-- 100,000 rows, for record sets that stream and load.
CREATE TABLE many AS
    SELECT i AS id, 'row ' || i AS label, i * 0.5 AS half
    FROM generate_series(1, 100000) AS i;

-- Changed by a read-only connection's refused statements; must keep its one row.
CREATE TABLE guarded (id integer);
INSERT INTO guarded VALUES (1);
CREATE SEQUENCE counter;
