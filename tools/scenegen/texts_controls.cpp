// Texts of the player's controls (the options' Controls page and the pause
// dialog's card): English, Chinese, German, Spanish, French, Hindi, Japanese.

#include "tools/scenegen/text_tables.h"

namespace scenegen {

// Keys share one namespace with the other tables, so a key here must not reappear in the menu, HUD
// or tutorial texts. The act_ prefix marks the driving actions and t_ the capital form used for
// titles: "t_keys_and_pad" repeats "keys_and_pad" in capitals, with Chinese, Hindi and Japanese
// unchanged. Some wording depends on another table: "rebind_hint" names the options page as the
// menu's "options" entry does in each language, for example "Optionen" in German, so rename both
// together.
const TextTable& controlsTexts() {
    // The strings fill the fields of Texts by position, and a row that is one short still
    // compiles. Dropping "Hupe" from "act_horn" would show "Claxon" to German players and "Klaxon"
    // to Spanish ones, shift the rest along and leave Japanese empty. Count seven strings after
    // any edit. Both "press_key" and "press_pad" tell the player that Esc cancels, so the two rows
    // have to change together if that key does.
    static const TextTable kTable = {
        {"keys_and_pad",
         {"Keyboard & controller", "键盘和手柄", "Tastatur & Controller", "Teclado y mando", "Clavier et manette",
          "कीबोर्ड और कंट्रोलर", "キーボードとコントローラー"}},
        {"t_keys_and_pad",
         {"KEYBOARD & CONTROLLER", "键盘和手柄", "TASTATUR & CONTROLLER", "TECLADO Y MANDO", "CLAVIER ET MANETTE",
          "कीबोर्ड और कंट्रोलर", "キーボードとコントローラー"}},
        {"keyboard", {"Keyboard", "键盘", "Tastatur", "Teclado", "Clavier", "कीबोर्ड", "キーボード"}},
        {"controller", {"Controller", "手柄", "Controller", "Mando", "Manette", "कंट्रोलर", "コントローラー"}},
        {"act_throttle", {"Accelerate", "加速", "Gas geben", "Acelerar", "Accélérer", "तेज़ करें", "アクセル"}},
        {"act_brake",
         {"Brake / reverse", "刹车 / 倒车", "Bremsen / zurück", "Frenar / atrás", "Freiner / reculer", "ब्रेक / पीछे",
          "ブレーキ / バック"}},
        {"act_steer_left",
         {"Steer left", "左转", "Links lenken", "Girar a la izquierda", "Tourner à gauche", "बाएँ मोड़ें", "左に曲がる"}},
        {"act_steer_right",
         {"Steer right", "右转", "Rechts lenken", "Girar a la derecha", "Tourner à droite", "दाएँ मोड़ें", "右に曲がる"}},
        {"act_handbrake",
         {"Handbrake", "手刹", "Handbremse", "Freno de mano", "Frein à main", "हैंडब्रेक", "サイドブレーキ"}},
        {"act_nitro", {"Nitro", "氮气加速", "Nitro", "Nitro", "Nitro", "नाइट्रो", "ニトロ"}},
        {"act_camera", {"Camera", "切换视角", "Kamera", "Cámara", "Caméra", "कैमरा", "カメラ"}},
        {"act_reset",
         {"Reset car", "重置车辆", "Auto zurücksetzen", "Recolocar coche", "Replacer la voiture", "कार रीसेट करें",
          "車をリセット"}},
        {"act_pause", {"Pause", "暂停", "Pause", "Pausa", "Pause", "रोकें", "ポーズ"}},
        {"act_horn", {"Horn", "喇叭", "Hupe", "Claxon", "Klaxon", "हॉर्न", "クラクション"}},
        {"press_key",
         {"Press a key. Esc cancels.", "请按一个键。Esc 取消。", "Taste drücken. Esc bricht ab.",
          "Pulsa una tecla. Esc cancela.", "Appuyez sur une touche. Échap annule.", "कोई कुंजी दबाएँ। Esc रद्द करता है।",
          "キーを押してください。Escでキャンセル。"}},
        {"press_pad",
         {"Press a button or push a stick. Esc cancels.", "请按手柄按键或推动摇杆。Esc 取消。",
          "Knopf drücken oder Stick bewegen. Esc bricht ab.", "Pulsa un botón o mueve un stick. Esc cancela.",
          "Appuyez sur un bouton ou poussez un stick. Échap annule.", "कोई बटन दबाएँ या स्टिक हिलाएँ। Esc रद्द करता है।",
          "ボタンを押すかスティックを倒してください。Escでキャンセル。"}},
        {"controls_defaults",
         {"Reset to defaults", "恢复默认", "Standard wiederherstellen", "Restablecer", "Par défaut", "डिफ़ॉल्ट पर लौटें",
          "初期設定に戻す"}},
        {"steer_sensitivity",
         {"Steering sensitivity", "转向灵敏度", "Lenkempfindlichkeit", "Sensibilidad de giro",
          "Sensibilité de direction", "स्टीयरिंग संवेदनशीलता", "ハンドル感度"}},
        {"stick_deadzone",
         {"Stick deadzone", "摇杆死区", "Stick-Totzone", "Zona muerta del stick", "Zone morte du stick", "स्टिक डेडज़ोन",
          "スティックの遊び"}},
        {"controls_card",
         {"Keyboard · controller", "键盘 · 手柄", "Tastatur · Controller", "Teclado · mando", "Clavier · manette",
          "कीबोर्ड · कंट्रोलर", "キーボード · コントローラー"}},
        {"rebind_hint",
         {"Change them in Options", "可在设置中更改", "Änderbar in den Optionen", "Cámbialos en Opciones",
          "Modifiables dans Options", "सेटिंग्स में बदलें", "設定で変更できます"}},
    };
    // The table is static, so the reference outlives the call. texts() relies on that, because it
    // collects the addresses of the tables first and walks them afterwards.
    return kTable;
}

}  // namespace scenegen
