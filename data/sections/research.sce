
TECHS
Infiltration    750  9  0   0   0  0  4
Exploitation     52  9  0   0   0  1  3
Mobile Defense   51  9  1   0   0  0  2
Kampfgruppe      50  9  1   0   0  0  1
IS-3            776  8  0 775   0  0 38
IS-2            775  8  0 774   0  0 38
T-34/85         774  8  0 773   0  0 38
KV-1            773  8  0 772   0  0 38
T-34/76         772  8  0 771   0  0 38
T-26 and BT-7   771  8  0   0   0  1  0
BS-3 100mm      764  7  0 763   0  0  0
ZiS-3 76mm      763  7  0 762   0  0  0
ZiS-2 57mm      762  7  0 761   0  0  0
45mm M1937      761  7  0   0   0  1  0
Yak-15          751  6  0   0   0  0 36
Gneis-2 Radar   722  3  0 721   0  0 33
RUS-2 Radar     721  3  0   0   0  0 33
PTRS-41         712  2  0 711   0  0 32
PTRD-41         711  2  0   0   0  0 32
BM-31           703  1  0 702   0  0 31
BM-8 Katyusha   702  1  0 701   0  0 31
BM-13 Katyusha  701  1  0   0   0  0 31
M26 Pershing    576  8  2 575   0  0 18
Sherman Firefly 575  8  2 574   0  0 18
Churchill VII   574  8  2 573   0  0 18
M4 Sherman      573  8  2 572   0  0 18
M3 Grant        572  8  2 571   0  0 18
Matilda II      571  8  2   0   0  1  0
M36 Jackson     565  7  2 564   0  0  0
M10 Wolverine   564  7  2 563   0  0  0
17-pdr AT Gun   563  7  2 562   0  0  0
6-pdr AT Gun    562  7  2 561   0  0  0
2-pdr AT Gun    561  7  2   0   0  1  0
P-80 Shooting   552  6  2 551   0  0 16
Gloster Meteor  551  6  2   0   0  0 16
Tiny Tim        542  5  2 541   0  0 15
RP-3 Rockets    541  5  2   0   0  0 15
Leigh Light     535  4  2 534   0  0 14
Centimetric ASV 534  4  2 533   0  0 14
Huff-Duff       533  4  2 532   0  0 14
Hedgehog        532  4  2 531   0  0 14
ASDIC           531  4  2   0   0  1  0
Proximity Fuze  524  3  2 523   0  0 13
Magnetron Radar 523  3  2 522   0  0 13
GCI Radar       522  3  2 521   0  0 13
Chain Home      521  3  2   0   0  1  0
Bazooka M9      513  2  2 512   0  0 12
Bazooka M1      512  2  2 511   0  0 12
PIAT            511  2  2   0   0  0 12
Rocket Battery  503  1  2 502   0  0 11
Calliope T34    502  1  2 501   0  0 11
Land Mattress   501  1  2   0   0  0 11
Jagdpanther      86  8  1  85   0  0  7
Tiger II         85  8  1  84   0  0  7
Panther          84  8  1  83   0  0  7
Tiger I          83  8  1  82   0  0  7
Panzer IV F2     82  8  1  81   0  0  7
Panzer III/IV    81  8  1   0   0  1  0
PaK 44           75  7  1  74   0  0  0
PaK 43           74  7  1  73   0  0  0
PaK 40           73  7  1  72   0  0  0
PaK 38           72  7  1  71   0  0  0
PaK 36           71  7  1   0   0  1  0
He 162           64  6  1  63   0  0  6
Ar 234           63  6  1  62   0  0  6
Me 262           62  6  1  61   0  0  6
He 280           61  6  1   0   0  0  6
A-4 V-2          42  5  1  41   0  0  5
Fi 103 V-1       41  5  1   0   0  0  5
Type XXI U-boat  33  4  1  32   0  0  4
Schnorchel       32  4  1  31   0  0  4
Metox Receiver   31  4  1   0   0  0  4
Kammhuber Line   24  3  1  23   0  0  3
Lichtenstein     23  3  1  22   0  0  3
Wurzburg Radar   22  3  1  21   0  0  3
Freya Radar      21  3  1   0   0  0  3
Panzerfaust 60   14  2  1  13   0  0  2
Panzerschreck    13  2  1  12   0  0  2
Panzerfaust 30   12  2  1  11   0  0  2
Panzerbuchse 39  11  2  1   0   0  0  2
Nebelwerfer 42    4  1  1   3   0  0  1
Panzerwerfer 42   3  1  1   2   0  0  1
Wurfgerat 40      2  1  1   1   0  0  1
Nebelwerfer 41    1  1  1   0   0  0  1
ENDTECHS

EFFECTS
38  2  1  0   0  0  1  1  0 10
36  2  1  0   0  1  8  1  0 10
33  7  1 30  -5  0 13  2  0  0
32  2  1  0   0  0  1  0  0  5
31  6  1 30   5  0 13  2  0  0
24  2  1  3   0  0 13  2  0 10
23  2  1  0   0  0 13  2  0 10
22  2  1  2   0  0 13  2  0 10
21  2  0  4   0  0 13  2  0 10
20  2  0  1   0  0 13  2  0 10
18  2  1  3   0  0  1  1  0 10
18  2  1  2   0  0  1  1  0 10
17  1  0 30   0  1 13  2  1 -9
17  1  0 30   0  0 13  2  1 -9
16  2  1  3   0  1  8  1  0 10
16  2  1  2   0  1  8  1  0 10
15  9  1 30   1  0 13  2  0  0
14  8  1 30   5  0 13  2  0  0
13  7  1 30 -10  0 13  2  0  0
12  2  1  3   0  0  1  0  0  5
12  2  1 30   0  0  1  0  0  5
11  6  1 30   5  0 13  2  0  0
 7  2  0  1   0  0  1  1  0 10
 6  2  0  1   0  1  8  1  0 10
 5  9  0 30   1  0 13  2  0  0
 4  8  1 30  -3  0 13  2  0  0
 3  7  0 30 -10  0 13  2  0  0
 2  2  0 30   0  0  1  0  1  5
 1  6  0 30   5  0 13  2  0  0
ENDEFFECTS

SKILLS
 1  50  1  1  4  5  7
 2  30  1  0  3  5  7
 3  40  0  0  5  0  5
 4  15  0  3  3  5  7
ENDSKILLS

RESEARCH
 1 0 1 2   //MRLS 
 0 0 0 4   //ANTI-TANK WEAPONS 
 0 0 0 6   //AA - RADAR 
 0 0 0 9   //AWS - SONAR 
 0 0 0 9   //ROCKETS 
 0 0 0 8   //JETS 
 0 0 0 3   //ANTI-TANK GUNS 
 1 0 1 1   //TANK DEVELOPMENT 
 0 0 0 6   //MRLS 
 0 0 0 5   //ANTI-TANK WEAPONS 
 0 0 0 7   //AA - RADAR 
 0 0 0 8   //AWS - SONAR 
 0 0 0 4   //ROCKETS 
 0 0 0 3   //JETS 
 1 0 0 2   //ANTI-TANK GUNS 
 3 0 1 1   //TANK DEVELOPMENT 
 0 0 0 8   //MRLS 
 0 0 0 6   //ANTI-TANK WEAPONS 
 3 0 1 1   //AA - RADAR 
 1 0 1 2   //AWS - SONAR 
 0 0 0 5   //ROCKETS 
 0 0 0 7   //JETS 
 0 0 0 4   //ANTI-TANK GUNS 
 0 0 0 3   //TANK DEVELOPMENT 

RESEARCHMISC
  1  2  2  6  6  6

