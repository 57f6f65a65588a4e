NATIONS
Baltic         BalticStates   22  2 9480392    0   0   0  40   4    0  0  1  1
Vichy          Vichy          21  5 10510384   0   0   0 100   5    0  0  1 16
Irish          Ireland        20  2 5296208    0   0   0  95   3   10  0  1  1
Yugoslav       Yugoslavia     19  2 12624032   0   0   0  55   6   10  1  1  1
Turkish        Turkey         18  2 7393488    0   0   0  75   8   20  1  1  1
Hungarian      Hungary        17  2 6340736    0   0   0  45   5  -40  0  1  1
Swiss          Switzerland    16  2 9474303    0   0   0  95   4    0  0  1  1
Bulgarian      Bulgaria       15  2 5275744    0   0   0  50   5  -30  0  1 16
Swedish        Sweden         14  2 14729216   0   0   0  85   6    0  0  1  1
Spanish        Spain          13  2 3199208    0   0   0  75   8  -40  0  1  1
Persian        Persia         12  2 8437984    0   0   0  60   5  -10  0  1  1
Norwegian      Norway         11  2 6316256    0   0   0  70   5   30  0  1  1
Benelux        Benelux        10  2 2134256    0   0   0  80   8   30  0  1  1
Rumanian       Rumania         9  2 4235464    0   0   0  50   8   10  1  1  1
Greek          Greece          8  2 15773808   0   0   0  60   5   30  1  1  1
Finnish        Finland         7  2 15786160   0   0   0  50   5   20  0  1  1
Polish         Poland          6  1 11563216   0   0   0 100  10  100  0  1  1
French         France          5  1 13664320   0   0   0 100  20  100  0  1  1
Italian        Italy           4  3 6338720   10   0  15  60  15  -40  0  1  1
American       USA             3  4 4227136   10   0  25  96  20   10  0  1 16
British        Britain         2  1 7385304   25   0  20 100  30  100  0  1  1
German         Germany         1  0 7370872   30   0  20 100  30 -100  0  1  1
Russian        Russia          0  4 3158200   15   0  25  90  30   10  0  1 16
ENDNATIONS

