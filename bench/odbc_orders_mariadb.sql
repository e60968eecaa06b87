-- The benchmark table of BenchTable (1,000,000 orders, the same columns and values) on the
-- private MariaDB server of odbc_bench --server mariadb (seq_1_to_N is MariaDB's Sequence
-- engine).
CREATE TABLE orders (
    Id INT,
    Customer VARCHAR(50),
    Amount DOUBLE,
    Quantity INT,
    Ordered DATETIME,
    Notes TEXT
);
INSERT INTO orders
SELECT seq,
       CONCAT('Customer ', seq * 7919 % 100000),
       (seq % 10000) / 100.0 + 0.25,
       seq % 100,
       TIMESTAMP '2020-01-01 00:00:00' + INTERVAL seq MINUTE,
       CONCAT('Order ', seq, ' delivered to warehouse ', seq % 17)
FROM seq_1_to_1000000;
ANALYZE TABLE orders;
