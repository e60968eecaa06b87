-- The table of the report over a sharded database, in SQLite and behind the Spider head alike
-- (tests/support/spiderserver.sh shards it on its first column); sharded_orders_rows.sql fills
-- it. FLOAT(53) is a double in both (see same_report.sql).
CREATE TABLE orders (
    id INTEGER,
    customer VARCHAR(40),
    note TEXT,
    amount FLOAT(53),
    price NUMERIC(10, 2),
    ordered DATE,
    shipped TIMESTAMP,
    weight REAL,
    slot TIME
);
