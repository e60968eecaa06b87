-- The tables of the ODBC provider's tests on the private MariaDB server (loaded by
-- tests/support/mariadbserver.sh as the test user, which owns them).

-- A column of each of MariaDB's types that differ from PostgreSQL's, a row of values and a row
-- of Nulls. BOOLEAN is TINYINT(1) in MariaDB.
CREATE TABLE types (
    id INT NOT NULL,
    flag BOOLEAN,
    utiny TINYINT UNSIGNED,
    ubig BIGINT UNSIGNED,
    exact DECIMAL(12, 2),
    single FLOAT,
    bits BIT(1),
    fixed CHAR(4),
    vary VARCHAR(20),
    long_text TEXT,
    day DATE,
    clock TIME,
    moment DATETIME(3),
    stamp TIMESTAMP NULL,
    bytes BLOB
);
INSERT INTO types VALUES
    (1, TRUE, 200, 18446744073709551615, 1234.50, 0.1, b'1', 'ab', 'Grüße 😀', 'Ünïcödé 日本語',
     '2024-02-29', '13:45:30', '2024-02-29 13:45:30.250', '2024-02-29 13:45:30', X'00FF10'),
    (2, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL);

-- Changed by a read-only connection's refused statements; must keep its one row.
CREATE TABLE guarded (id INT);
INSERT INTO guarded VALUES (1);
CREATE SEQUENCE counter;
