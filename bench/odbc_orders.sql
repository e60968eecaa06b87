-- The benchmark table of BenchTable (1,000,000 orders, the same columns and values) on the
-- private PostgreSQL server of odbc_bench.
CREATE TABLE orders (
    Id integer,
    Customer varchar(50),
    Amount double precision,
    Quantity integer,
    Ordered timestamp,
    Notes text
);
INSERT INTO orders
SELECT id,
       'Customer ' || (id::bigint * 7919 % 100000),
       (id % 10000) / 100.0 + 0.25,
       id % 100,
       timestamp '2020-01-01' + id * interval '1 minute',
       'Order ' || id || ' delivered to warehouse ' || (id % 17)
FROM generate_series(1, 1000000) AS id;
ANALYZE orders;
