-- 4,000 rows of mixed values for sharded_orders.sql, made by one statement that SQLite and
-- MariaDB read alike. Each number is whole-number arithmetic and then at most one division by
-- a power of ten (or a product with a power of two), so that SQLite's doubles and MariaDB's
-- exact decimals round to the same double. MariaDB recurses at most 1,000 times by default:
-- the rows are 1,000 steps times 4. TIMESTAMP holds 1970 to 2038 in MariaDB.
INSERT INTO orders
WITH RECURSIVE
    step(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM step WHERE i < 999),
    lane(j) AS (SELECT 1 UNION ALL SELECT 2 UNION ALL SELECT 3 UNION ALL SELECT 4),
    n(id) AS (SELECT i * 4 + j FROM step, lane)
SELECT id,
       CASE id % 11
           WHEN 0 THEN 'Ärzte & Söhne'
           WHEN 1 THEN 'Bäckerei Müller'
           WHEN 2 THEN 'Café 日本'
           WHEN 3 THEN NULL
           WHEN 4 THEN 'O''Brien <Ltd>'
           WHEN 5 THEN ''
           WHEN 6 THEN 'Ελληνικά Δ'
           WHEN 7 THEN 'Zoë "Z" Ølsen'
           WHEN 8 THEN 'Сбербанк'
           WHEN 9 THEN '  spaced  out  '
           ELSE 'Forty characters long: 0123456789abcdef'
       END,
       CASE id % 6
           WHEN 0 THEN NULL
           WHEN 1 THEN 'first <order> & more'
           WHEN 2 THEN ''
           WHEN 3 THEN 'two
lines'
           WHEN 4 THEN 'quote '' and "double"'
           ELSE '€ 100 — naïve façade'
       END,
       CASE
           WHEN id % 13 = 0 THEN NULL
           WHEN id % 17 = 5 THEN 1234567.875
           ELSE (id * 37 % 20001 - 10000) * 0.125
       END,
       CASE WHEN id % 19 = 0 THEN NULL ELSE (id * 7919 % 1000000 - 300000) / 100.0 END,
       CASE id % 9
           WHEN 0 THEN '2024-01-31'
           WHEN 1 THEN '2024-02-29'
           WHEN 2 THEN NULL
           WHEN 3 THEN '1999-12-31'
           WHEN 4 THEN '2000-01-01'
           WHEN 5 THEN '1970-01-01'
           WHEN 6 THEN '2038-01-19'
           WHEN 7 THEN '1900-03-01'
           ELSE '2024-12-24'
       END,
       CASE id % 8
           WHEN 0 THEN '2024-02-01 08:30:00'
           WHEN 1 THEN '2024-03-01 17:05:09'
           WHEN 2 THEN NULL
           WHEN 3 THEN '2000-01-01 00:00:00'
           WHEN 4 THEN '2024-12-24 23:59:59'
           WHEN 5 THEN '1999-12-31 12:00:01'
           WHEN 6 THEN '2030-06-15 06:07:08'
           ELSE '1971-01-01 00:00:01'
       END,
       CASE WHEN id % 23 = 0 THEN NULL ELSE (id % 997 - 500) / 1000.0 END,
       CASE id % 5
           WHEN 0 THEN '08:00:00'
           WHEN 1 THEN '17:30:15'
           WHEN 2 THEN NULL
           WHEN 3 THEN '00:00:00'
           ELSE '23:59:59'
       END
FROM n;
