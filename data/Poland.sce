Varnholt scenario: Poland, September 1939
