-- The benchmark table's columns (BenchTable, odbc_orders_mariadb.sql) for spider_bench: made
-- on the three shards and on the Spider head, which tests/support/spiderserver.sh then shards
-- by HASH of Id. The bench fills the shards itself.
CREATE TABLE orders (
    Id INT,
    Customer VARCHAR(50),
    Amount DOUBLE,
    Quantity INT,
    Ordered DATETIME,
    Notes TEXT
);
