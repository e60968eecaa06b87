-- One table in SQLite, PostgreSQL and MariaDB alike: the same columns and rows, so that the
-- same report of each can be compared. Every statement here is read the same way by all three.
-- FLOAT(53) is a double in all three (a plain FLOAT is a single in MariaDB, which shows
-- 1234567.875 as 1234567.9).
CREATE TABLE orders (
    id INTEGER,
    customer VARCHAR(40),
    note TEXT,
    amount FLOAT(53),
    price NUMERIC(10, 2),
    ordered DATE,
    shipped TIMESTAMP,
    weight REAL,
    slot TIME,
    paid BOOLEAN
);
INSERT INTO orders VALUES (1, 'Ärzte & Söhne', 'first <order>', 12.5, 3.10, '2024-01-31', '2024-02-01 08:30:00', 0.1, '08:00:00', TRUE);
INSERT INTO orders VALUES (2, 'Bäckerei Müller', NULL, -0.25, 1000.00, '2024-02-29', '2024-03-01 17:05:09', 2.5, '17:30:15', FALSE);
INSERT INTO orders VALUES (3, 'Café 日本', 'third', 1234567.875, 0.99, '1999-12-31', NULL, NULL, NULL, NULL);
INSERT INTO orders VALUES (4, NULL, '', 0, NULL, NULL, '2000-01-01 00:00:00', -1e-3, '00:00:00', TRUE);
INSERT INTO orders VALUES (5, 'O''Brien', 'quote '' and "double"', 1e-3, 42.00, '2024-12-24', '2024-12-24 23:59:59', 1234.5, '23:59:59', FALSE);
