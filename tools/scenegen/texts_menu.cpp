// Texts of the menu scene: English, Chinese, German, Spanish, French, Hindi,
// Japanese. Panel titles are capitals where the script has them.

#include "tools/scenegen/text_tables.h"

namespace scenegen {

// Titles have t_ keys of their own because they can't be made by capitalising the short label:
// "free_ride" is "Libre" in Spanish, while "t_free_ride" is "CONDUCCIÓN LIBRE". Equal English
// doesn't make two keys interchangeable either: "day" is daytime (白天 in Chinese), "day_n" goes
// with a day number (第). Numbers are typed into the wording, so changed game rules need edits in
// each language: 500 cash in "free_cash_hint" and "learn_rewards_body", seven more cars in
// "learn_garage_body", four targets in "destruction_desc" and "learn_destruction_body".
const TextTable& menuTexts() {
    // Commas separate languages; literals with no comma between them join into one text. A comma
    // lost between two languages glues them together, moves the later ones up a field and leaves
    // Japanese empty, all without a compile error. A stray comma inside a text gives eight strings
    // for seven fields, which does not compile. Pieces join with nothing in between, so a piece
    // that breaks between words ends in a space: "the faster you " then "catch it". The \n in some
    // Chinese and Japanese mode descriptions is a line break placed by hand.
    static const TextTable kTable = {
        // Main menu.
        {"police_chase",
         {"POLICE CHASE", "警车追击", "POLIZEIJAGD", "PERSECUCIÓN POLICIAL", "POURSUITE POLICIÈRE", "पुलिस चेज़",
          "ポリスチェイス"}},
        {"play", {"PLAY", "开始", "SPIELEN", "JUGAR", "JOUER", "खेलें", "プレイ"}},
        {"garage", {"Garage", "车库", "Garage", "Garaje", "Garage", "गैराज", "ガレージ"}},
        {"options", {"Options", "设置", "Optionen", "Opciones", "Options", "सेटिंग्स", "設定"}},
        {"how_to_play", {"How to play", "玩法", "Anleitung", "Cómo jugar", "Comment jouer", "कैसे खेलें", "遊び方"}},
        {"follow_us", {"Follow us", "关注我们", "Folge uns", "Síguenos", "Suivez-nous", "फ़ॉलो करें", "フォロー"}},
        {"share", {"Share", "分享", "Teilen", "Compartir", "Partager", "शेयर", "シェア"}},
        {"achievements", {"Trophies", "成就", "Erfolge", "Logros", "Succès", "उपलब्धियाँ", "実績"}},
        {"rankings", {"Rankings", "排行榜", "Rangliste", "Ranking", "Classement", "रैंकिंग", "ランキング"}},
        {"like", {"Like us", "点赞", "Like uns", "Me gusta", "J'aime", "लाइक करें", "いいね"}},
        {"exit", {"Exit", "退出", "Beenden", "Salir", "Quitter", "बाहर निकलें", "終了"}},
        {"free_cash", {"FREE", "免费", "GRATIS", "GRATIS", "GRATUIT", "मुफ़्त", "無料"}},
        {"menu_ready",
         {"Your patrol car is ready", "你的警车已准备就绪", "Dein Streifenwagen ist bereit", "Tu patrulla está lista",
          "Votre voiture de patrouille est prête", "आपकी पुलिस कार तैयार है", "パトカーの準備完了"}},

        // Modes.
        {"t_select_mode",
         {"SELECT MODE", "选择模式", "MODUS WÄHLEN", "ELIGE UN MODO", "CHOISISSEZ UN MODE", "मोड चुनें", "モード選択"}},
        {"cop_chase", {"Cop Chase", "警匪追逐", "Verfolgung", "Persecución", "Poursuite", "कॉप चेज़", "追跡"}},
        {"cop_chase_desc",
         {"Ram the getaway car until it stops", "撞击逃犯车辆，\n直到将其逼停", "Ramme den Fluchtwagen, bis er stoppt",
          "Embiste al fugitivo hasta detenerlo", "Percutez le fuyard jusqu'à l'arrêter", "भागती कार को टक्कर मारकर रोकें",
          "逃走車に体当たりして止めろ"}},
        {"drift_mode", {"Drift", "漂移", "Drift", "Derrape", "Drift", "ड्रिफ्ट", "ドリフト"}},
        {"drift_desc",
         {"Slide through corners and beat the target", "漂移过弯，\n超越目标分数",
          "Drifte durch Kurven und knack das Ziel", "Derrapa en las curvas y supera la meta",
          "Glissez dans les virages, battez l'objectif", "मोड़ों पर ड्रिफ्ट करें, लक्ष्य पार करें",
          "コーナーを滑って目標を超えろ"}},
        {"free_ride", {"Free Ride", "自由驾驶", "Freie Fahrt", "Libre", "Balade", "फ़्री राइड", "フリー走行"}},
        {"free_ride_desc",
         {"No timer, no rules: just drive", "没有时限，没有规则，\n尽情驾驶", "Keine Zeit, keine Regeln: fahr einfach",
          "Sin tiempo ni reglas: solo conduce", "Ni chrono ni règles : roulez", "न टाइमर, न नियम: बस चलाइए",
          "時間もルールもなし、\n自由に走ろう"}},
        {"destruction", {"Destruction", "破坏", "Zerstörung", "Destrucción", "Destruction", "तबाही", "破壊"}},
        {"destruction_desc",
         {"Smash the city to meet four targets", "撞毁城市设施，\n完成四项目标",
          "Zerlege die Stadt und erfülle vier Ziele", "Destroza la ciudad y cumple cuatro metas",
          "Cassez la ville, remplissez quatre objectifs", "शहर में तोड़फोड़ कर चार लक्ष्य पूरे करें",
          "街を壊して4つの目標を達成"}},
        {"levels_20", {"20 LEVELS", "20 关", "20 LEVEL", "20 NIVELES", "20 NIVEAUX", "20 लेवल", "全20レベル"}},
        {"levels_10", {"10 LEVELS", "10 关", "10 LEVEL", "10 NIVELES", "10 NIVEAUX", "10 लेवल", "全10レベル"}},
        {"levels_4", {"4 TRACKS", "4 条赛道", "4 STRECKEN", "4 PISTAS", "4 CIRCUITS", "4 ट्रैक", "全4コース"}},

        // Level lists.
        {"t_cop_chase", {"COP CHASE", "警匪追逐", "VERFOLGUNG", "PERSECUCIÓN", "POURSUITE", "कॉप चेज़", "追跡モード"}},
        {"t_drift", {"DRIFT", "漂移", "DRIFT", "DERRAPE", "DRIFT", "ड्रिफ्ट", "ドリフト"}},
        {"t_free_ride",
         {"FREE RIDE", "自由驾驶", "FREIE FAHRT", "CONDUCCIÓN LIBRE", "BALADE LIBRE", "फ़्री राइड", "フリー走行"}},
        {"t_destruction",
         {"DESTRUCTION", "破坏模式", "ZERSTÖRUNG", "DESTRUCCIÓN", "DESTRUCTION", "तबाही", "破壊モード"}},
        {"choose_level",
         {"Choose a level", "选择关卡", "Wähle ein Level", "Elige un nivel", "Choisissez un niveau", "लेवल चुनें",
          "レベルを選ぼう"}},
        {"choose_track",
         {"Choose a track", "选择赛道", "Wähle eine Strecke", "Elige una pista", "Choisissez un circuit", "ट्रैक चुनें",
          "コースを選ぼう"}},
        {"locked_hint",
         {"Clear a level to open the next one", "通过一关即可解锁下一关", "Schaffe ein Level, um das nächste zu öffnen",
          "Supera un nivel para abrir el siguiente", "Réussissez un niveau pour ouvrir le suivant",
          "अगला लेवल खोलने के लिए यह लेवल पूरा करें", "クリアすると次のレベルが解放される"}},
        {"level_word", {"LEVEL", "关卡", "LEVEL", "NIVEL", "NIVEAU", "लेवल", "レベル"}},
        {"practice", {"PRACTICE", "练习", "TRAINING", "PRÁCTICA", "ENTRAÎNEMENT", "अभ्यास", "練習"}},
        {"always_open",
         {"Always open", "随时可玩", "Immer offen", "Siempre abierto", "Toujours ouvert", "हमेशा खुला",
          "いつでも遊べる"}},
        {"track", {"Track", "赛道", "Strecke", "Pista", "Circuit", "ट्रैक", "コース"}},
        {"offroad", {"Off-road", "越野", "Gelände", "Todoterreno", "Tout-terrain", "ऑफ़-रोड", "オフロード"}},
        {"day_or_night",
         {"Day or night", "白天或夜晚", "Tag oder Nacht", "Día o noche", "Jour ou nuit", "दिन या रात", "昼か夜"}},
        {"any_season",
         {"Summer, autumn or winter", "夏、秋或冬", "Sommer, Herbst oder Winter", "Verano, otoño o invierno",
          "Été, automne ou hiver", "गर्मी, पतझड़ या सर्दी", "夏・秋・冬"}},

        // Destruction choices.
        {"t_handling",
         {"CHOOSE HANDLING", "选择操控手感", "FAHRVERHALTEN", "ELIGE EL MANEJO", "CHOISISSEZ LA CONDUITE", "हैंडलिंग चुनें",
          "操作感を選ぼう"}},
        {"arcade", {"Arcade", "街机", "Arcade", "Arcade", "Arcade", "आर्केड", "アーケード"}},
        {"arcade_desc",
         {"Easy grip, big jumps", "抓地稳定，轻松上手", "Viel Grip, leicht zu fahren", "Mucho agarre, fácil",
          "Adhérence facile", "आसान ग्रिप, मज़ेदार", "グリップ重視で簡単"}},
        {"racing", {"Racing", "竞速", "Rennen", "Carreras", "Course", "रेसिंग", "レーシング"}},
        {"racing_desc",
         {"Sharp and fast", "精准迅猛", "Präzise und schnell", "Precisa y rápida", "Précise et rapide", "तेज़ और सटीक",
          "鋭く速い"}},
        {"drift_handling_desc",
         {"Loose tail, long slides", "车尾灵活，长距离漂移", "Lockeres Heck, lange Drifts",
          "Zaga suelta, derrapes largos", "Arrière vif, longues glisses", "ढीली पकड़, लंबे ड्रिफ्ट", "リアが滑りやすい"}},
        {"fun", {"Fun", "娱乐", "Spaß", "Diversión", "Fun", "मस्ती", "ファン"}},
        {"fun_desc",
         {"Wild and bouncy", "狂野弹跳", "Wild und verspielt", "Loca y saltarina", "Déjanté et rebondissant",
          "बेलगाम और उछलती", "ワイルドに跳ねる"}},
        {"t_map",
         {"CHOOSE THE CITY", "选择城市", "STADT WÄHLEN", "ELIGE LA CIUDAD", "CHOISISSEZ LA VILLE", "शहर चुनें",
          "街を選ぼう"}},
        {"day", {"Day", "白天", "Tag", "Día", "Jour", "दिन", "昼"}},
        {"night", {"Night", "夜晚", "Nacht", "Noche", "Nuit", "रात", "夜"}},
        {"snow", {"Snow", "雪天", "Schnee", "Nieve", "Neige", "बर्फ़", "雪"}},
        {"day_desc",
         {"Low sun, long shadows", "夕阳低垂，光影悠长", "Tiefe Sonne, lange Schatten", "Sol bajo, sombras largas",
          "Soleil bas, ombres longues", "ढलता सूरज, लंबी परछाइयाँ", "低い太陽と長い影"}},
        {"night_desc",
         {"Street lamps and sirens", "路灯与警笛", "Laternen und Sirenen", "Farolas y sirenas",
          "Lampadaires et sirènes", "स्ट्रीट लाइट और सायरन", "街灯とサイレン"}},
        {"snow_desc",
         {"White streets, slippery roads", "银装街道，路面湿滑", "Weiße Straßen, glatte Fahrbahn",
          "Calles blancas, suelo resbaladizo", "Rues blanches, routes glissantes", "सफ़ेद सड़कें, फिसलन भरी राहें",
          "白い街、滑る路面"}},

        // Garage.
        {"t_garage", {"GARAGE", "车库", "GARAGE", "GARAJE", "GARAGE", "गैराज", "ガレージ"}},
        {"power", {"Power", "动力", "Leistung", "Potencia", "Puissance", "पावर", "パワー"}},
        {"speed", {"Speed", "速度", "Tempo", "Velocidad", "Vitesse", "स्पीड", "スピード"}},
        {"handling", {"Handling", "操控", "Handling", "Manejo", "Maniabilité", "हैंडलिंग", "ハンドリング"}},
        {"select", {"Select", "选择", "Auswählen", "Elegir", "Choisir", "चुनें", "決定"}},
        {"buy", {"Buy", "购买", "Kaufen", "Comprar", "Acheter", "ख़रीदें", "購入"}},
        {"locked", {"Locked", "未解锁", "Gesperrt", "Bloqueado", "Verrouillé", "लॉक है", "ロック中"}},
        {"not_enough_cash",
         {"Not enough cash", "金币不足", "Nicht genug Geld", "No tienes suficiente dinero", "Pas assez d'argent",
          "पर्याप्त कैश नहीं", "コインが足りません"}},

        // Options.
        {"t_options", {"OPTIONS", "设置", "OPTIONEN", "OPCIONES", "OPTIONS", "सेटिंग्स", "設定"}},
        {"sound", {"Sound", "声音", "Ton", "Sonido", "Son", "आवाज़", "サウンド"}},
        {"vibration", {"Vibration", "振动", "Vibration", "Vibración", "Vibration", "वाइब्रेशन", "振動"}},
        {"on", {"On", "开", "An", "Activado", "Activé", "चालू", "オン"}},
        {"off", {"Off", "关", "Aus", "Desactivado", "Désactivé", "बंद", "オフ"}},
        {"reminders", {"Reminders", "提醒", "Erinnerungen", "Recordatorios", "Rappels", "रिमाइंडर", "リマインダー"}},
        {"graphics", {"Graphics", "画质", "Grafik", "Gráficos", "Graphismes", "ग्राफ़िक्स", "画質"}},
        {"low", {"Low", "低", "Niedrig", "Bajo", "Bas", "लो", "低"}},
        {"medium", {"Medium", "中", "Mittel", "Medio", "Moyen", "मीडियम", "中"}},
        {"high", {"High", "高", "Hoch", "Alto", "Élevé", "हाई", "高"}},
        {"ultra", {"Ultra", "极高", "Ultra", "Ultra", "Ultra", "अल्ट्रा", "最高"}},
        {"graphics_hint",
         {"Applies when the next level starts", "下一关开始时生效", "Gilt ab dem nächsten Level",
          "Se aplica al empezar el siguiente nivel", "S'applique au prochain niveau", "अगले लेवल से लागू होगा",
          "次のレベルから反映"}},
        {"steering", {"Steering", "操控方式", "Steuerung", "Controles", "Commandes", "कंट्रोल", "操作方法"}},
        {"language", {"Language", "语言", "Sprache", "Idioma", "Langue", "भाषा", "言語"}},
        {"privacy_policy",
         {"Privacy policy", "隐私政策", "Datenschutz", "Privacidad", "Confidentialité", "प्राइवेसी पॉलिसी",
          "プライバシー"}},

        // Social panel.
        {"t_follow", {"FOLLOW US", "关注我们", "FOLGE UNS", "SÍGUENOS", "SUIVEZ-NOUS", "हमें फ़ॉलो करें", "フォローする"}},
        {"follow_hint",
         {"News, events and new cars first", "第一时间获取新闻、活动和新车", "News, Events und neue Autos zuerst",
          "Noticias, eventos y coches nuevos", "Actus, événements et nouvelles voitures", "ख़बरें, इवेंट और नई कारें सबसे पहले",
          "最新情報や新車をいち早く"}},
        {"facebook", same("Facebook")},
        {"website", {"Website", "官网", "Website", "Web", "Site web", "वेबसाइट", "公式サイト"}},
        {"instagram", same("Instagram")},
        {"twitter", same("Twitter")},
        {"linkedin", same("LinkedIn")},
        {"rate_us", {"Rate us", "给我们评分", "Bewerten", "Valóranos", "Notez-nous", "रेटिंग दें", "評価する"}},
        {"more_games", {"More games", "更多游戏", "Mehr Spiele", "Más juegos", "Plus de jeux", "और गेम", "他のゲーム"}},
        {"share_copied",
         {"Link copied to the clipboard", "链接已复制到剪贴板", "Link in die Zwischenablage kopiert",
          "Enlace copiado al portapapeles", "Lien copié dans le presse-papiers", "लिंक क्लिपबोर्ड पर कॉपी हो गया",
          "リンクをコピーしました"}},
        {"our_games",
         {"Our other games", "我们的其他游戏", "Unsere anderen Spiele", "Nuestros otros juegos", "Nos autres jeux",
          "हमारे दूसरे गेम", "ほかのゲーム"}},

        // Learn pages.
        {"watch_intro",
         {"Watch the intro films", "观看开场影片", "Intro-Filme ansehen", "Ver los vídeos de inicio",
          "Revoir les films d'intro", "इंट्रो फ़िल्में देखें", "オープニング映像を見る"}},
        {"t_how_to_play",
         {"HOW TO PLAY", "玩法说明", "SO WIRD GESPIELT", "CÓMO JUGAR", "COMMENT JOUER", "कैसे खेलें", "遊び方"}},
        {"learn_chase_body",
         {"Ram the criminal's car again and again until its health bar is empty. Beat the clock: the faster you "
          "catch it, the more stars and cash you earn.",
          "反复撞击罪犯的车，直到其血条归零。与时间赛跑：抓得越快，获得的星星和金币越多。",
          "Ramme das Auto des Verbrechers immer wieder, bis seine Leiste leer ist. Je schneller du ihn schnappst, "
          "desto mehr Sterne und Geld gibt es.",
          "Embiste el coche del criminal una y otra vez hasta vaciar su barra de vida. Cuanto antes lo atrapes, más "
          "estrellas y dinero ganarás.",
          "Percutez la voiture du criminel encore et encore jusqu'à vider sa barre de vie. Plus vous l'arrêtez vite, "
          "plus vous gagnez d'étoiles et d'argent.",
          "अपराधी की कार को बार-बार टक्कर मारें, जब तक उसकी हेल्थ बार ख़ाली न हो जाए। जितनी जल्दी पकड़ेंगे, उतने ज़्यादा "
          "स्टार और कैश मिलेंगे।",
          "犯人の車に何度も体当たりして、体力ゲージをゼロにしよう。早く捕まえるほど、星とコインが多くもらえる。"}},
        {"learn_drift_body",
         {"Hold the handbrake into a corner and keep the car sliding. Long drifts fill the gauge and multiply your "
          "points. Reach the target before time runs out.",
          "入弯时拉手刹，让车保持滑行。长时间漂移会填满计量条并让分数翻倍。在时间结束前达到目标分数。",
          "Zieh in der Kurve die Handbremse und halte den Wagen im Drift. Lange Drifts füllen die Anzeige und "
          "vervielfachen deine Punkte.",
          "Usa el freno de mano al entrar en la curva y mantén el derrape. Los derrapes largos llenan el indicador y "
          "multiplican tus puntos.",
          "Serrez le frein à main en entrée de virage et gardez la glisse. Les longs drifts remplissent la jauge et "
          "multiplient vos points.",
          "मोड़ पर हैंडब्रेक खींचें और कार को फिसलने दें। लंबे ड्रिफ्ट से गेज भरता है और आपके अंक कई गुना हो जाते हैं।",
          "コーナーでサイドブレーキを引いて車を滑らせ続けよう。長いドリフトでゲージが溜まり、ポイントが倍増する。"}},
        {"learn_free_body",
         {"No timer and no targets. Explore the tracks with traffic, try the ramps and learn each car before you "
          "race.",
          "没有时限，也没有目标。在有车流的赛道上自由探索，试试跳台，熟悉每一辆车。",
          "Keine Zeit, keine Ziele. Erkunde die Strecken mit Verkehr, probier die Rampen aus und lerne jedes Auto "
          "kennen.",
          "Sin tiempo ni objetivos. Explora las pistas con tráfico, prueba las rampas y conoce cada coche.",
          "Ni chrono ni objectif. Explorez les circuits avec la circulation, essayez les tremplins et apprenez "
          "chaque voiture.",
          "न टाइमर, न लक्ष्य। ट्रैफ़िक वाले ट्रैकों पर घूमें, रैंप आज़माएँ और हर कार को समझें।",
          "制限時間も目標もなし。交通のあるコースを走り回り、ジャンプ台を試して車に慣れよう。"}},
        {"learn_destruction_body",
         {"Smash props around the city at speed. Each level lists four targets: barrels, cones, lamps and more. "
          "Meet all four before the timer ends.",
          "高速撞毁城市中的各种设施。每关有四项目标：油桶、路锥、路灯等。在计时结束前全部完成。",
          "Zerlege mit Tempo, was in der Stadt herumsteht. Jedes Level hat vier Ziele: Fässer, Hütchen, Laternen "
          "und mehr.",
          "Destroza objetos por la ciudad a toda velocidad. Cada nivel tiene cuatro metas: barriles, conos, farolas "
          "y más.",
          "Cassez tout en ville à pleine vitesse. Chaque niveau a quatre objectifs : barils, cônes, lampadaires et "
          "plus encore.",
          "तेज़ रफ़्तार से शहर की चीज़ें तोड़ें। हर लेवल में चार लक्ष्य हैं: बैरल, कोन, लैंप और भी बहुत कुछ।",
          "スピードに乗って街のものを壊そう。各レベルには樽、コーン、街灯など4つの目標がある。"}},
        {"learn_controls_body",
         {"Pick arrows, a steering wheel, tilt or a joystick in Options. With a keyboard: arrows to drive, Space "
          "for the handbrake, N for nitro. A game controller works too.",
          "可在设置中选择方向键、方向盘、重力感应或摇杆。键盘：方向键驾驶，空格键手刹，N 键氮气。也支持手柄。",
          "Wähle in den Optionen Pfeile, Lenkrad, Neigen oder Joystick. Tastatur: Pfeile zum Fahren, Leertaste für "
          "die Handbremse, N für Nitro. Ein Controller geht auch.",
          "Elige flechas, volante, inclinación o joystick en Opciones. Teclado: flechas para conducir, Espacio para "
          "el freno de mano, N para el nitro. También con mando.",
          "Choisissez flèches, volant, inclinaison ou joystick dans Options. Au clavier : flèches pour conduire, "
          "Espace pour le frein à main, N pour le nitro. Une manette marche aussi.",
          "सेटिंग्स में तीर, स्टीयरिंग, झुकाव या जॉयस्टिक चुनें। कीबोर्ड: चलाने के लिए तीर, हैंडब्रेक के लिए Space, "
          "नाइट्रो के लिए N। गेम कंट्रोलर भी चलता है।",
          "設定で矢印・ハンドル・傾き・スティックを選べる。キーボードは矢印で運転、スペースでサイドブレーキ、Nでニトロ"
          "。"
          "コントローラーにも対応。"}},
        {"learn_garage_body",
         {"Spend your cash on seven more police cars. Compare power, speed and handling, buy the one you like and "
          "press Select to drive it.",
          "用金币购买另外七辆警车。比较动力、速度和操控，买下喜欢的车，再点选择即可驾驶。",
          "Gib dein Geld für sieben weitere Streifenwagen aus. Vergleiche Leistung, Tempo und Handling und wähle "
          "dein Auto.",
          "Gasta tu dinero en siete patrullas más. Compara potencia, velocidad y manejo, compra tu favorito y "
          "pulsa Elegir.",
          "Dépensez votre argent pour sept autres voitures de police. Comparez puissance, vitesse et maniabilité, "
          "puis choisissez.",
          "अपने कैश से सात और पुलिस कारें ख़रीदें। पावर, स्पीड और हैंडलिंग देखें, पसंद की कार ख़रीदें और चुनें दबाएँ।",
          "コインでさらに7台のパトカーを買おう。パワー・スピード・ハンドリングを比べて、気に入った車を決定しよう。"}},
        {"learn_rewards_body",
         {"Won levels pay cash and up to three stars. Come back every day for a bigger daily reward, and watch a "
          "short video for 500 free cash.",
          "过关可获得金币和最多三颗星。每天回来领取更丰厚的每日奖励，观看短视频可免费获得 500 金币。",
          "Gewonnene Level bringen Geld und bis zu drei Sterne. Komm täglich wieder für die Tagesbelohnung oder "
          "sieh dir ein Video an und kassiere 500 gratis.",
          "Cada nivel ganado da dinero y hasta tres estrellas. Vuelve cada día a por tu premio diario o mira un "
          "vídeo y gana 500 gratis.",
          "Chaque niveau gagné rapporte de l'argent et jusqu'à trois étoiles. Revenez chaque jour, ou regardez une "
          "vidéo et gagnez 500 gratuitement.",
          "जीते हुए लेवल से कैश और तीन स्टार तक मिलते हैं। रोज़ आकर डेली रिवॉर्ड लें, या वीडियो देखकर 500 कैश मुफ़्त पाएँ।",
          "クリアするとコインと最大3つの星がもらえる。毎日ログインでボーナス、動画を見れば500コイン無料。"}},
        {"controls_title", {"Controls", "操控", "Steuerung", "Controles", "Commandes", "कंट्रोल", "操作方法"}},
        {"rewards_title", {"Rewards", "奖励", "Belohnungen", "Premios", "Récompenses", "इनाम", "報酬"}},

        // Exit.
        {"t_exit",
         {"LEAVE THE GAME?", "退出游戏？", "SPIEL BEENDEN?", "¿SALIR DEL JUEGO?", "QUITTER LE JEU ?", "गेम से बाहर निकलें?",
          "ゲームを終了しますか？"}},
        {"exit_body",
         {"The criminals are still out there.", "罪犯们仍在逍遥法外。", "Die Verbrecher sind noch unterwegs.",
          "Los criminales siguen sueltos.", "Les criminels courent toujours.", "अपराधी अभी भी बाहर घूम रहे हैं।",
          "犯人たちはまだ逃走中だ。"}},
        {"quit", {"Quit", "退出", "Beenden", "Salir", "Quitter", "बाहर निकलें", "終了する"}},
        {"keep_playing",
         {"Keep playing", "继续游戏", "Weiterspielen", "Seguir jugando", "Continuer", "खेलते रहें", "続ける"}},

        // Daily reward.
        {"t_daily",
         {"DAILY REWARD", "每日奖励", "TAGESBONUS", "PREMIO DIARIO", "RÉCOMPENSE DU JOUR", "डेली रिवॉर्ड",
          "デイリーボーナス"}},
        {"daily_hint",
         {"Come back every day for more", "每天回来，奖励越来越多", "Komm jeden Tag wieder für mehr",
          "Vuelve cada día y gana más", "Revenez chaque jour pour gagner plus", "रोज़ आएँ, ज़्यादा पाएँ",
          "毎日ログインで報酬アップ"}},
        {"day_n", {"Day", "第", "Tag", "Día", "Jour", "दिन", ""}},  // followed (or, zh/ja, framed) by the number
        {"claim", {"Claim", "领取", "Abholen", "Reclamar", "Récupérer", "लें", "受け取る"}},

        // Privacy consent.
        {"t_privacy",
         {"YOUR PRIVACY", "您的隐私", "DEINE PRIVATSPHÄRE", "TU PRIVACIDAD", "VOTRE VIE PRIVÉE", "आपकी प्राइवेसी",
          "プライバシー"}},
        {"privacy_body",
         {"We use ads and anonymous statistics to keep this game free and to make it better. Please read our "
          "privacy policy and agree to continue.",
          "我们通过广告和匿名统计数据让游戏保持免费并不断改进。请阅读我们的隐私政策并同意后继续。",
          "Wir nutzen Werbung und anonyme Statistiken, damit das Spiel kostenlos bleibt und besser wird. Bitte lies "
          "unsere Datenschutzerklärung und stimme zu.",
          "Usamos anuncios y estadísticas anónimas para que el juego siga siendo gratis y mejore. Lee nuestra "
          "política de privacidad y acepta para continuar.",
          "Nous utilisons des publicités et des statistiques anonymes pour garder ce jeu gratuit et l'améliorer. "
          "Lisez notre politique de confidentialité et acceptez pour continuer.",
          "इस गेम को मुफ़्त रखने और बेहतर बनाने के लिए हम विज्ञापन और गुमनाम आँकड़ों का उपयोग करते हैं। कृपया हमारी "
          "प्राइवेसी पॉलिसी पढ़ें और आगे बढ़ने के लिए सहमति दें।",
          "このゲームを無料で提供し改善するため、広告と匿名の統計を利用しています。プライバシーポリシーをお読みのうえ、"
          "同意してください。"}},
        {"read_policy", {"Read policy", "查看政策", "Lesen", "Leer política", "Lire", "पॉलिसी पढ़ें", "内容を見る"}},
        {"agree", {"I agree", "同意", "Zustimmen", "Acepto", "J'accepte", "सहमत हूँ", "同意する"}},

        // New car notice and free cash messages.
        {"t_new_car",
         {"NEW CAR AVAILABLE", "可购买新车", "NEUES AUTO VERFÜGBAR", "COCHE NUEVO DISPONIBLE",
          "NOUVELLE VOITURE DISPONIBLE", "नई कार उपलब्ध", "新車を購入できます"}},
        {"new_car_body",
         {"You have enough cash for a new police car.", "你的金币已足够购买一辆新警车。",
          "Dein Geld reicht für einen neuen Streifenwagen.", "Tienes dinero para una patrulla nueva.",
          "Vous avez de quoi acheter une nouvelle voiture.", "आपके पास नई पुलिस कार के लिए कैश है।",
          "新しいパトカーを買えるコインが貯まった。"}},
        {"to_garage",
         {"To the garage", "前往车库", "Zur Garage", "Ir al garaje", "Au garage", "गैराज चलें", "ガレージへ"}},
        {"no_internet",
         {"No internet connection", "无网络连接", "Keine Internetverbindung", "Sin conexión a internet",
          "Pas de connexion internet", "इंटरनेट कनेक्शन नहीं है", "インターネットに接続されていません"}},
        {"no_video",
         {"No video available right now", "暂时没有可观看的视频", "Gerade kein Video verfügbar",
          "No hay vídeos disponibles ahora", "Aucune vidéo disponible", "अभी कोई वीडियो उपलब्ध नहीं है",
          "現在視聴できる動画はありません"}},
        {"free_cash_hint",
         {"Watch a video: +500", "观看视频：+500", "Video ansehen: +500", "Mira un vídeo: +500",
          "Regardez une vidéo : +500", "वीडियो देखें: +500", "動画を見て+500"}},

        // Loading.
        {"menu_loading_tip",
         {"Tip: boost with nitro to catch up with a getaway car", "提示：使用氮气加速，追上逃犯车辆",
          "Tipp: Mit Nitro holst du den Fluchtwagen ein", "Consejo: usa el nitro para alcanzar al fugitivo",
          "Astuce : le nitro vous aide à rattraper le fuyard", "टिप: भागती कार तक पहुँचने के लिए नाइट्रो लगाएँ",
          "ヒント：ニトロで逃走車に追いつこう"}},
    };
    // Hands out the one static table, not a copy, so its address stays good while texts() merges
    // it. Some sentences quote labels from other rows, so check them when a label changes:
    // "learn_controls_body" sends the player to the page named by "options", and
    // "learn_garage_body" quotes the "select" button in English, Chinese, Spanish and Hindi, such
    // as "pulsa Elegir".
    return kTable;
}

}  // namespace scenegen
