ov_date_string_formats.yyyymmdd = 'yyyy/mm/dd';
